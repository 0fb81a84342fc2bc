#include "extras/Unit2.h"

#include "extras/songfont.h"
#include "platform/windowsystem.h"
#include "tyvarel_config.h"
#include "ui_Unit2.h"

namespace tyvarel {

TForm2::TForm2(WindowSystem& windows, QWidget* parent) : QDialog(parent), ui_(new Ui::TForm2) {
    ui_->setupUi(this);
    windows.keepBoxShown(this);
    setFixedSize(351, 330);
    setFont(SongFont(13));
    for (QWidget* label :
         {static_cast<QWidget*>(ui_->Label1), static_cast<QWidget*>(ui_->Label3),
          static_cast<QWidget*>(ui_->Label2), static_cast<QWidget*>(ui_->Label5)}) {
        label->setFont(SongFont(15));
    }
    ui_->GroupBox1->setFont(SongFont(15));
    ui_->Label6->setFont(SongFont(15));
    ui_->Label3->setText(QStringLiteral("作者:  ") + QString::fromUtf8(config::kMakerName));
    for (QLabel* label : {ui_->Label1, ui_->Label3, ui_->Label2, ui_->Label5}) label->adjustSize();
    connect(ui_->Button1, &QPushButton::clicked, this, &QDialog::hide);
    ui_->Button1->setFocus();
}

TForm2::~TForm2() = default;

}  // namespace tyvarel
