// The About box: product, maker, version and date, and a short explanation.
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TForm2;
}

namespace tyvarel {

class WindowSystem;

class TForm2 : public QDialog {
    Q_OBJECT
public:
    // `windows` gives the box its title bar and keeps it in its normal state.
    explicit TForm2(WindowSystem& windows, QWidget* parent = nullptr);
    ~TForm2() override;

private:
    std::unique_ptr<Ui::TForm2> ui_;
};

}  // namespace tyvarel
