// The About box: product, maker, version and date, and a short explanation.
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TForm2;
}

namespace tyvarel {

class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

private:
    std::unique_ptr<Ui::TForm2> ui_;
};

}  // namespace tyvarel
