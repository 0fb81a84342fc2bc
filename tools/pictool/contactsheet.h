// Review pages: many pictures on one PNG, each with its number and code.
#pragma once

#include <QImage>
#include <QString>

namespace tyvarel::pictool {

class ContactSheet {
public:
    static constexpr int kPerSheet = 100;
    static constexpr int kColumns = 4;

    ContactSheet();
    // Adds a picture (palette indices) at the next free place; false when full.
    bool add(const QImage& indices, int number, const QString& label);
    bool empty() const { return count_ == 0; }
    bool save(const QString& path) const;

private:
    QImage page_;
    int count_ = 0;
};

}  // namespace tyvarel::pictool
