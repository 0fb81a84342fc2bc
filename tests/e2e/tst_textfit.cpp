// Every text of the windows fits its control, as the real program draws it
// with the face fontconfig resolves on this machine: every control is in
// that face, the hint stands clear of the picture box in both layouts, the
// entry box holds a whole code, no caption of a button, radio item, group
// title or label of the main window or the About box is cut by its control's
// box, and no text's ink touches another text's, a line (a frame, a border)
// or its control's edge, in both layouts.
//
// Runs inside tests/e2e/xsession.sh (Xvfb + openbox): real X input, real
// window sizes, screenshots kept in the build tree; also with the screen
// scaled to 200 % (QT_SCALE_FACTOR=2), its screenshots named "-2x".
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>
#include <QTest>
#include <QTextDocumentFragment>

#include <cmath>

#include "drills/hints.h"
#include "extras/Unit2.h"
#include "extras/helpmenu.h"
#include "extras/songfont.h"
#include "inkmap.h"
#include "practice/runmath.h"
#include "testplatform.h"
#include "windowsystem/nativewindowsystem.h"
#include "xdriver.h"

using namespace tyvarel;
using tyvarel::e2e::InkMap;
using tyvarel::e2e::XDriver;

namespace {

// The column of a table in data/, one value per row (header skipped).
QStringList TableColumn(const char* table, const char* column) {
    QFile file(QStringLiteral(TYVAREL_SOURCE_DIR "/data/") + QLatin1String(table));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    const int index = lines.value(0).split(QLatin1Char('\t')).indexOf(QLatin1String(column));
    QStringList values;
    for (int i = 1; i < lines.size() && index >= 0; ++i) {
        const QStringList fields = lines[i].split(QLatin1Char('\t'));
        if (fields.size() > index) values << fields[index];
    }
    return values;
}

// Every hint text a mode can show, as the hint shows it: the codes of its
// source table, in upper case but for the pinyin.
QStringList HintsOfMode(int mode) {
    const Mode& m = kModes[mode];
    QStringList hints;
    for (int c = 0; c < m.source.columnCount; ++c) {
        const Column kind = m.source.columns[c].kind;
        if (kind != Column::kKeys && kind != Column::kCode && kind != Column::kCodes &&
            kind != Column::kPinyin)
            continue;
        for (const QString& cell : TableColumn(m.source.file, m.source.columns[c].name)) {
            for (const QString& code : cell.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                hints << (m.hint == HintRule::kLowerPinyin ? code : code.toUpper());
        }
    }
    return hints;
}

// The text among `texts` that takes the most room in `font`.
QString Widest(const QStringList& texts, const QFont& font) {
    const QFontMetrics metrics(font);
    QString widest;
    for (const QString& t : texts) {
        if (metrics.horizontalAdvance(t) > metrics.horizontalAdvance(widest)) widest = t;
    }
    return widest;
}

// The rightmost column, within `widget`, in which it draws dark ink, in the
// window's pixels; -1 when it draws none. The widget is painted on its own,
// so a control above it (the picture box above the hint) does not hide its
// ink.
int InkRight(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    for (int x = image.width() - 1; x >= 0; --x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qGray(image.pixel(x, y)) < 128)
                return static_cast<int>(x / image.devicePixelRatio());
        }
    }
    return -1;
}

// The screenshot's name, marked at a scaled screen.
QString Shot(const QString& name) {
    return qApp->devicePixelRatio() > 1 ? name + QStringLiteral("-2x") : name;
}

// The controls of `window` whose font is not the stand-in of 宋体 (where 宋体
// itself is not installed), each with the face it resolves to. A control
// whose Latin letters are asked for in the plain face must find that face.
QStringList OtherFaces(QWidget* window) {
    QStringList others;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->objectName().startsWith(QLatin1String("qt_"))) continue;
        const QString family = QFontInfo(w->font()).family();
        const QString wanted =
            w->font().families().value(0) == PlainLatinFace() ? PlainLatinFace() : SongStandIn();
        if (family != wanted) others << w->objectName() + QStringLiteral(": ") + family;
    }
    return others;
}

// How many lines of ink `label` draws: runs of rows with dark pixels, apart
// from each other by at least one row without.
int InkLines(QWidget* label) {
    const QImage image = label->grab().toImage();
    int lines = 0;
    bool inLine = false;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < image.width() && !ink; ++x) ink = qGray(image.pixel(x, y)) < 128;
        if (ink && !inLine) ++lines;
        inLine = ink;
    }
    return lines;
}

QString Describe(const QWidget* w, const QString& text, int needs, int has) {
    return QStringLiteral("%1 \"%2\" (%3): needs %4, has %5")
        .arg(w->objectName(), text, QFontInfo(w->font()).family())
        .arg(needs)
        .arg(has);
}

// Whether `widget`, painted on its own, puts dark ink on one of its outermost
// rows or columns: a character that its box cuts off ends there.
bool InkAtEdge(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    const auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 100; };
    for (int x = 0; x < image.width(); ++x) {
        if (dark(x, 0) || dark(x, image.height() - 1)) return true;
    }
    for (int y = 0; y < image.height(); ++y) {
        if (dark(0, y) || dark(image.width() - 1, y)) return true;
    }
    return false;
}

// The texts of `window` that do not fit their controls, each described.
QStringList ClippedTexts(QWidget* window) {
    QStringList clipped;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->objectName().startsWith(QLatin1String("qt_"))) continue;
        const QFontMetrics metrics(w->font());
        // Every control lies inside its parent, so nothing of it is cut off.
        if (QWidget* parent = w->parentWidget();
            parent && !parent->rect().contains(w->geometry())) {
            clipped << QStringLiteral("%1 reaches out of %2")
                           .arg(w->objectName(), parent->objectName());
        }
        if (auto* button = qobject_cast<QPushButton*>(w)) {
            // A button's frame is dark, so its text is measured against its room.
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QRect room =
                button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            const QString shown = QString(button->text()).remove(QLatin1Char('&'));
            const int needs = metrics.horizontalAdvance(shown);
            if (needs > room.width() || metrics.height() > room.height()) {
                clipped << Describe(w, shown, needs, room.width());
            }
        } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
            QStyleOptionButton option;
            option.initFrom(radio);
            option.text = radio->text();
            const QRect room =
                radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
            const int needs = metrics.horizontalAdvance(radio->text());
            if (needs > room.width() || InkAtEdge(radio)) {
                clipped << Describe(w, radio->text(), needs, room.width()) +
                               QStringLiteral(", %1 high").arg(radio->height());
            }
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            // The title is the only text the group box draws itself; its
            // items lie well inside.
            if (InkAtEdge(group))
                clipped << Describe(w, group->title(), 0, 0) + QStringLiteral(" cut");
        } else if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty()) {
            if (label->wordWrap()) {
                const int needs = label->heightForWidth(label->width());
                if (needs > label->height())
                    clipped << Describe(w, label->text().left(12), needs, label->height());
            } else if (label->sizeHint().width() > label->width()) {
                clipped << Describe(w, label->text().left(12), label->sizeHint().width(),
                                    label->width());
            }
        }
    }
    return clipped;
}

}  // namespace

class TextFit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void hintOfAFourLetterCodeStandsClearOfThePicture();
    void longestHintOfEveryMode_data();
    void longestHintOfEveryMode();
    void entryBoxHoldsTheWidestCode();
    void captionsOfTheMainWindowFit();
    void captionsOfTheAboutBoxFit();
    void everyControlIsInTheFace();
    void noInkTouches_data();
    void noInkTouches();
    void noInkTouchesInTheAboutBox();
    void theExplanationsLinesStandClear();

private:
    QWidget* control(const char* name) const { return harness_->form->control(name); }
    bool setFullScreen(bool full);
    // Where the hint's ink ends and the picture box begins, in window pixels.
    QString checkHintClear(const QString& shot);

    test::ProgramFolder folder_;
    std::shared_ptr<WindowSystem> windows_ = MakeNativeWindowSystem();
    std::unique_ptr<test::Harness> harness_;
    std::unique_ptr<XDriver> x_;
};

void TextFit::initTestCase() {
    QVERIFY2(qgetenv("QT_QPA_PLATFORM") == "xcb", "run inside tests/e2e/xsession.sh");
    x_ = std::make_unique<XDriver>(QStringLiteral(E2E_ARTEFACT_DIR));
    test::Harness::Services services;
    services.windowSystem = windows_;
    harness_ = std::make_unique<test::Harness>(folder_, services);
    TForm1& form = *harness_->form;
    QVERIFY(!form.quitRequested());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(x_->focus(&form));
    QVERIFY(QTest::qWaitFor([&] { return form.isActiveWindow(); }));
}

bool TextFit::setFullScreen(bool full) {
    TForm1& form = *harness_->form;
    if (form.isMaximized() == full) return true;
    if (!x_->click(control("Button6"))) return false;
    return QTest::qWaitFor([&] {
        return form.isMaximized() == full && (!full || form.width() > 961) &&
               control("Label5")->x() == (full ? (form.width() - 961) / 2 + 19 : 19);
    });
}

QString TextFit::checkHintClear(const QString& shot) {
    QWidget* hint = control("Label5");
    QWidget* picture = control("Image1");
    const int ink = InkRight(hint);
    x_->screenshot(shot);
    if (ink < 0) return QStringLiteral("the hint draws nothing");
    const bool overlapsVertically =
        hint->y() < picture->y() + picture->height() && picture->y() < hint->y() + hint->height();
    if (overlapsVertically && hint->x() + ink >= picture->x()) {
        return QStringLiteral("\"%1\" in %2: ink up to x %3, picture box from x %4")
            .arg(qobject_cast<QLabel*>(hint)->text(), QFontInfo(hint->font()).family())
            .arg(hint->x() + ink)
            .arg(picture->x());
    }
    qInfo("\"%s\" in %s: ink up to x %d, picture box from x %d",
          qPrintable(qobject_cast<QLabel*>(hint)->text()),
          qPrintable(QFontInfo(hint->font()).family()), hint->x() + ink, picture->x());
    return {};
}

// 卒 (ywwf) in slot 1 of a common-character run: F1 shows its code beside
// its picture, and the last letter is not hidden under the picture.
void TextFit::hintOfAFourLetterCodeStandsClearOfThePicture() {
    TForm1& form = *harness_->form;
    harness_->random->queue = {2080};  // record 2081 of wb.dat
    QVERIFY(x_->click(control("RadioGroup1_7")));
    QVERIFY(x_->click(control("RadioGroup2_0")));
    QVERIFY(
        QTest::qWaitFor([&] { return form.selectedMode() == 7 && form.selectedTestTime() == 0; }));
    QVERIFY(x_->click(control("Button1")));
    QVERIFY(QTest::qWaitFor([&] { return control("Edit1")->hasFocus(); }));
    QCOMPARE(FromGbk(form.slotText(1)), QStringLiteral("卒"));
    QVERIFY(x_->key(QStringLiteral("F1")));
    auto* hint = qobject_cast<QLabel*>(control("Label5"));
    QVERIFY(QTest::qWaitFor([&] { return hint->text() == QStringLiteral("YWWF"); }));
    QVERIFY(QTest::qWaitFor([&] { return control("Image1")->width() == 220; }));
    const QString fault = checkHintClear(Shot(QStringLiteral("fit-01-hint-zu")));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QVERIFY(x_->click(control("Button2")));
    QVERIFY(QTest::qWaitFor([&] { return control("RadioGroup1")->isVisible(); }));
}

void TextFit::longestHintOfEveryMode_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("fullScreen");
    for (bool full : {false, true}) {
        for (int mode = 0; mode < kModeCount; ++mode) {
            if (kModes[mode].hint == HintRule::kNone) continue;
            QTest::addRow("mode %d %s", mode, full ? "full screen" : "windowed") << mode << full;
        }
    }
}

// The widest hint of each mode, in the face the hint resolves to, at the
// hint's place in each layout, with the picture box as a picture leaves it.
void TextFit::longestHintOfEveryMode() {
    QFETCH(int, mode);
    QFETCH(bool, fullScreen);
    TForm1& form = *harness_->form;
    QVERIFY(setFullScreen(fullScreen));
    const QStringList hints = HintsOfMode(mode);
    QVERIFY(hints.size() > 20);
    const QString widest = Widest(hints, control("Label5")->font());
    form.setHintText(ToGbk(widest));
    form.showPicture(LoadPicture(1));
    const QString fault =
        checkHintClear(Shot(QStringLiteral("fit-02-mode%1-%2").arg(mode).arg(fullScreen)));
    form.setHintText({});
    form.clearPicture();
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// A learner types up to four letters; all of them stay in view.
void TextFit::entryBoxHoldsTheWidestCode() {
    QVERIFY(setFullScreen(false));
    auto* edit = qobject_cast<QLineEdit*>(control("Edit1"));
    const QString widest = Widest(HintsOfMode(7), edit->font());
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    // QLineEdit keeps two pixels on each side of its contents for the cursor.
    const int room =
        edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).width() - 4;
    const int needs = QFontMetrics(edit->font()).horizontalAdvance(widest);
    QVERIFY2(needs <= room, qPrintable(Describe(edit, widest, needs, room)));
}

void TextFit::captionsOfTheMainWindowFit() {
    QVERIFY(setFullScreen(false));
    TForm1& form = *harness_->form;
    const QStringList clipped = ClippedTexts(&form);
    x_->screenshot(Shot(QStringLiteral("fit-03-main-window")));
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
}

void TextFit::captionsOfTheAboutBoxFit() {
    HelpMenu& help = harness_->form->help();
    help.openAboutBox();
    QVERIFY(!help.aboutBoxes().empty());
    TForm2* about = help.aboutBoxes().back().get();
    QVERIFY(QTest::qWaitForWindowExposed(about));
    const QStringList clipped = ClippedTexts(about);
    x_->screenshot(Shot(QStringLiteral("fit-04-about")));
    about->close();
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
}

// The main window, the About box and the help menu are all in AR PL UMing CN.
void TextFit::everyControlIsInTheFace() {
    TForm1& form = *harness_->form;
    QStringList others = OtherFaces(&form);
    TForm2 about(*windows_);
    others << OtherFaces(&about);
    QMenu* menu = form.help().menu();
    if (QFontInfo(menu->font()).family() != SongStandIn())
        others << QStringLiteral("PopupMenu1: ") + QFontInfo(menu->font()).family();
    QVERIFY2(others.isEmpty(), qPrintable(others.join(QStringLiteral("; "))));
}

void TextFit::noInkTouches_data() {
    QTest::addColumn<bool>("fullScreen");
    QTest::newRow("windowed") << false;
    QTest::newRow("full screen") << true;
}

// Every text the window can show at once, at its widest: the summary and the
// clock of a run just ended, the selectors, a four-letter hint, a code in
// the entry box, the slots and the buttons.
void TextFit::noInkTouches() {
    QFETCH(bool, fullScreen);
    TForm1& form = *harness_->form;
    QVERIFY(setFullScreen(fullScreen));
    form.setSummaryText(SummaryText(5, 88888));
    form.setClockText(ClockText(5 * 3600 - 1));
    form.setHintText(ToGbk(QStringLiteral("WWWW")));
    form.setEntryText(ToGbk(QStringLiteral("WWWW")));
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    const InkMap ink(&form);
    x_->screenshot(Shot(QStringLiteral("fit-05-ink-%1").arg(fullScreen ? "full" : "windowed")));
    form.setSummaryText({});
    form.setClockText({});
    form.setHintText({});
    form.setEntryText({});
    for (const char* name : {"RadioGroup1", "RadioGroup2", "RadioGroup1_0", "Label6", "Edit1"})
        QVERIFY2(ink.inkOf(QLatin1String(name)) > 0, name);
    QVERIFY2(ink.touches().isEmpty(), qPrintable(ink.touches().join(QStringLiteral("; "))));
}

void TextFit::noInkTouchesInTheAboutBox() {
    TForm2 about(*windows_);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const InkMap ink(&about);
    for (const char* name : {"GroupBox1", "Label6", "Label2", "Button1"})
        QVERIFY2(ink.inkOf(QLatin1String(name)) > 0, name);
    QVERIFY2(ink.touches().isEmpty(), qPrintable(ink.touches().join(QStringLiteral("; "))));
}

// The explanation as the box wraps it: every line apart from the next, so
// that as many lines of ink are seen as the text needs at least at the
// label's width.
void TextFit::theExplanationsLinesStandClear() {
    TForm2 about(*windows_);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    auto* label = about.findChild<QLabel*>(QStringLiteral("Label6"));
    QVERIFY(label != nullptr);
    const QString text = QTextDocumentFragment::fromHtml(label->text()).toPlainText();
    const int needed =
        static_cast<int>(std::ceil(double(QFontMetrics(label->font()).horizontalAdvance(text)) /
                                   label->contentsRect().width()));
    const int seen = InkLines(label);
    x_->screenshot(Shot(QStringLiteral("fit-06-about-explanation")));
    QVERIFY2(needed > 3 && seen >= needed,
             qPrintable(QStringLiteral("%1 lines of ink apart, the text needs at least %2")
                            .arg(seen)
                            .arg(needed)));
}

QTEST_MAIN(TextFit)
#include "tst_textfit.moc"
