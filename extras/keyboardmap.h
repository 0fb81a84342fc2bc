// The keyboard of the progress window: the keys of a mode, each coloured by
// how often it was missed (for the Wubi modes: how often a radical on it was
// mistyped). Drawn with QPainter at the screen's pixel ratio; the misses are
// also its accessible description.
#pragma once

#include <QStringList>
#include <QWidget>

#include <vector>

#include "progress/progressstore.h"

namespace tyvarel {

class KeyboardMap : public QWidget {
public:
    explicit KeyboardMap(QWidget* parent = nullptr);

    // The rows of keys to draw, top first (e.g. "QWERTYUIOP"; a space leaves
    // a key's place empty), and the figures.
    void setKeys(const QStringList& rows, std::vector<KeyStat> stats);

    // The rows of mode `mode`: A-Y for the Wubi modes, A-Z for the pinyin,
    // the letters or digits of a letter mode.
    static QStringList RowsOf(int mode);
    // The keys missed, most first, with their counts.
    static QString Describe(const std::vector<KeyStat>& stats);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int missesOf(const QString& key) const;

    QStringList rows_;
    std::vector<KeyStat> stats_;
};

}  // namespace tyvarel
