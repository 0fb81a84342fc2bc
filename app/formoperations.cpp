// The views of TForm1 (practice/views.h, drills/views.h, chardata/slotview.h):
// every change that the run controller, the drills and the hints make to the
// window goes through here; and the window's own layout steps.
#include <QButtonGroup>
#include <QGroupBox>
#include <QMessageBox>
#include <QPixmap>

#include <algorithm>
#include <cmath>

#include "app/Unit1.h"
#include "app/slotlabel.h"
#include "chardata/gbk.h"
#include "extras/layout.h"
#include "extras/songfont.h"
#include "ui_Unit1.h"

namespace tyvarel {

void TForm1::setSlotText(int slot, const QByteArray& gbk) {
    if (slot < 1 || slot > 4) return;
    slotTexts_[slot] = gbk;
    slotLabels_[slot]->setText(FromGbk(gbk));
    applySlotFont(slot);
}

QByteArray TForm1::slotText(int slot) const {
    return slot >= 1 && slot <= 4 ? slotTexts_[slot] : QByteArray();
}

namespace {
void SetLabel(QLabel* label, const QByteArray& gbk) {
    label->setText(FromGbk(gbk));
    label->adjustSize();
}
}  // namespace

void TForm1::setHintText(const QByteArray& gbk) { SetLabel(ui_->Label5, gbk); }
void TForm1::setSummaryText(const QByteArray& gbk) { SetLabel(ui_->Label6, gbk); }
void TForm1::setClockText(const QByteArray& gbk) { SetLabel(ui_->Label7, gbk); }

void TForm1::showPicture(const QImage& picture) {
    ui_->Image1->resize(picture.deviceIndependentSize().toSize());
    ui_->Image1->setPixmap(QPixmap::fromImage(picture));
}

void TForm1::clearPicture() { ui_->Image1->clear(); }
qreal TForm1::picturePixelRatio() const { return ui_->Image1->devicePixelRatio(); }

QByteArray TForm1::entryText() const { return ToGbk(ui_->Edit1->text()); }
void TForm1::setEntryText(const QByteArray& gbk) { ui_->Edit1->setText(FromGbk(gbk)); }
void TForm1::setEntryEnabled(bool enabled) { ui_->Edit1->setEnabled(enabled); }
bool TForm1::entryEnabled() const { return ui_->Edit1->isEnabled(); }
void TForm1::focusEntry() { ui_->Edit1->setFocus(Qt::OtherFocusReason); }
void TForm1::setKeyPreview(bool on) { keyPreview_ = on; }

// Hidden selectors are disabled as well: a hidden item is still there for
// an assistive client (its Toggle action, or its focus and a space), and
// the run's mode and time must not change while it goes on.
void TForm1::setSelectorsVisible(bool visible) {
    for (QWidget* group :
         {static_cast<QWidget*>(ui_->RadioGroup1), static_cast<QWidget*>(ui_->RadioGroup2)}) {
        group->setEnabled(visible);
        group->setVisible(visible);
    }
}

int TForm1::selectedMode() const { return modeGroup_->checkedId(); }
int TForm1::selectedTestTime() const { return timeGroup_->checkedId(); }

void TForm1::setStartPauseCaption(const QByteArray& gbk) {
    ui_->Button1->setText(FromGbk(gbk));
    ui_->Button1->setAccessibleName(ui_->Button1->text());
}
void TForm1::setStartPauseEnabled(bool enabled) { ui_->Button1->setEnabled(enabled); }
void TForm1::setEndEnabled(bool enabled) { ui_->Button2->setEnabled(enabled); }

void TForm1::setFullScreenState(bool on) {
    fullScreen_ = on;
    ui_->Button6->setText(on ? QStringLiteral("窗口") : QStringLiteral("全屏"));
    ui_->Button6->setAccessibleName(ui_->Button6->text());
}

void TForm1::setClockRunning(bool on) {
    sounds_->setKeysExpected(on);  // keys come while the run's clock runs
    if (on) {
        timer1_.start();  // the next tick comes one full interval later
    } else {
        timer1_.stop();
    }
}

QWidget* TForm1::widgetFor(Control control) const {
    switch (control) {
        case Control::kLabel1:
            return ui_->Label1;
        case Control::kLabel2:
            return ui_->Label2;
        case Control::kLabel3:
            return ui_->Label3;
        case Control::kLabel4:
            return ui_->Label4;
        case Control::kLabel5:
            return ui_->Label5;
        case Control::kLabel6:
            return ui_->Label6;
        case Control::kLabel7:
            return ui_->Label7;
        case Control::kImage1:
            return ui_->Image1;
        case Control::kButton1:
            return ui_->Button1;
        case Control::kButton2:
            return ui_->Button2;
        case Control::kButton4:
            return ui_->Button4;
        case Control::kButton5:
            return ui_->Button5;
        case Control::kButton6:
            return ui_->Button6;
        case Control::kEdit1:
            return ui_->Edit1;
        case Control::kRadioGroup1:
            return ui_->RadioGroup1;
        case Control::kRadioGroup2:
            return ui_->RadioGroup2;
    }
    return nullptr;
}

QWidget* TForm1::control(const char* name) const {
    return findChild<QWidget*>(QLatin1String(name));
}

void TForm1::moveControl(Control control, int left, int top) {
    widgetFor(control)->move(left, top);
}
int TForm1::controlHeight(Control control) const { return widgetFor(control)->height(); }

void TForm1::setSlotFontPoints(int points) {
    slotFontPoints_ = points;
    for (int slot = 1; slot <= 4; ++slot) applySlotFont(slot);
}

void TForm1::applySlotFont(int slot) {
    // 96 pixels per inch: a character of p points is 4p/3 pixels high. A text
    // of n characters (a word) takes the room of one, in type n times
    // smaller, on the same middle line; "完" after End is one in any mode.
    SlotLabel* label = slotLabels_[slot];
    const int chars = std::max(1, static_cast<int>(label->text().toUcs4().size()));
    const int row = static_cast<int>(std::lround(slotFontPoints_ * 4.0 / 3.0));
    const int pixels = static_cast<int>(std::lround(slotFontPoints_ * 4.0 / 3.0 / chars));
    label->setFont(SongFont(pixels));
    label->setRowPixels(row);
    label->adjustSize();
}

void TForm1::resizeWindowOuter(int width, int height) {
    // The outer size is that of the reference frame; whatever frame this
    // desktop draws, the client size holds, at the windowed position.
    frame_->setWindowedClientSize(
        QSize(width - kReferenceFrameWidth, height - kReferenceFrameHeight));
}

QSize TForm1::clientSize() const { return size(); }

void TForm1::bringToFront() {
    raise();
    activateWindow();
}

void TForm1::playKeySound() { sounds_->PlayKeySound(); }

void TForm1::fillSlot(int mode, int slot) {
    FillSlot(mode, slot, files_, slots_, progress_->draw(), *this);
    progress_->drawn(slot);
}

void TForm1::countCodeHit() { run_->codeHit(); }

void TForm1::showMessage(const QByteArray& text, const QByteArray& caption, MessageIcon icon) {
    boxes_->show(
        FromGbk(text), FromGbk(caption),
        icon == MessageIcon::kInformation ? Notifier::Icon::kInformation : Notifier::Icon::kNone);
}

// The layouts of the two window states (extras/layout.h), applied by the
// system-command handler (changeEvent) and on a late resize.
void TForm1::applyFullScreenLayout() {
    BottomRowHeights h;
    h.label5 = controlHeight(Control::kLabel5);
    h.image1 = controlHeight(Control::kImage1);
    h.button1 = controlHeight(Control::kButton1);
    h.edit1 = controlHeight(Control::kEdit1);
    h.button2 = controlHeight(Control::kButton2);
    h.button4 = controlHeight(Control::kButton4);
    h.button5 = controlHeight(Control::kButton5);
    h.button6 = controlHeight(Control::kButton6);
    const QSize client = clientSize();
    applyLayout(FullScreenLayout(client.width(), client.height(), h));
    setFullScreenState(true);
}

void TForm1::applyWindowedLayout() {
    resizeWindowOuter(kWindowedOuterWidth, kWindowedOuterHeight);
    applyLayout(WindowedLayout());
    setFullScreenState(false);
}

void TForm1::applyLayout(const Layout& layout) {
    setSlotFontPoints(layout.slotFontPoints);
    for (const Placement& p : layout.placements) moveControl(p.control, p.left, p.top);
}

}  // namespace tyvarel
