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
    // The product's and the maker's names, the version and the date: their
    // Latin letters and digits, and the button's mnemonic, in a face that
    // tells "l" from "1" and "O" from "0".
    for (QLabel* label : {ui_->Label1, ui_->Label3, ui_->Label2, ui_->Label5})
        label->setFont(SongFontPlainLatin(15));
    ui_->Button1->setFont(SongFontPlainLatin(13));
    ui_->GroupBox1->setFont(SongFont(15));
    ui_->Label6->setFont(SongFont(15));
    // The face's lines are as high as its characters: a little air between
    // them, within the group box.
    ui_->Label6->setTextFormat(Qt::RichText);
    ui_->Label6->setText(QStringLiteral("<p style=\"line-height:125%\">%1</p>")
                             .arg(ui_->Label6->text().toHtmlEscaped()));
    ui_->Label3->setText(QStringLiteral("作者:  ") + QString::fromUtf8(config::kMakerName));
    for (QLabel* label : {ui_->Label1, ui_->Label3, ui_->Label2, ui_->Label5}) label->adjustSize();
    connect(ui_->Button1, &QPushButton::clicked, this, &QDialog::hide);
    ui_->Button1->setFocus();
}

TForm2::~TForm2() = default;

}  // namespace tyvarel
