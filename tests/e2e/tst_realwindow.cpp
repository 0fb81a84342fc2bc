// The trainer as a learner uses it, in a real X window under a window
// manager: every click and key stroke is real X input from xdotool; the
// window's state is read back from the running TForm1, and the screen is
// kept as screenshots in the build tree.
//
// Runs inside tests/e2e/xsession.sh (Xvfb + openbox). The test functions run
// in order on one window, as one learner's session.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QResizeEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/Unit1.h"
#include "app/messageboxnotifier.h"
#include "chardata/gbk.h"
#include "extras/Unit2.h"
#include "extras/layout.h"
#include "platform/shell.h"
#include "sound/keysoundplayer.h"
#include "sound/mp3player.h"
#include "stubdesktop.h"
#include "testplatform.h"
#include "tyvarel_config.h"
#include "windowsystem/nativewindowsystem.h"
#include "windowsystem/x11states.h"
#include "xdriver.h"

using namespace tyvarel;
using tyvarel::e2e::XDriver;

namespace {

class RecordingNotifier : public Notifier {
public:
    void show(const QString& text, const QString& caption, Icon) override {
        messages << caption + QLatin1Char('|') + text;
    }
    QStringList messages;
};

QString Text(const QByteArray& gbk) { return FromGbk(gbk); }

// How many dark pixels a screenshot has in each column of a band of rows.
std::vector<int> DarkColumns(const QImage& shot, int top, int bottom) {
    std::vector<int> dark(shot.width(), 0);
    for (int y = std::max(0, top); y < std::min(bottom, shot.height()); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (qGray(shot.pixel(x, y)) < 64) ++dark[x];
        }
    }
    return dark;
}

// Where the windowed layout puts `name`.
QPoint WindowedPlace(const char* name) {
    for (const Placement& p : WindowedLayout().placements)
        if (qstrcmp(ControlName(p.control), name) == 0) return {p.left, p.top};
    return {-1, -1};
}

// How far the centre of `inner` lies from the centre of `outer`, in each direction.
QPointF CentreOffset(const QRect& inner, const QRect& outer) {
    return {inner.x() + inner.width() / 2.0 - (outer.x() + outer.width() / 2.0),
            inner.y() + inner.height() / 2.0 - (outer.y() + outer.height() / 2.0)};
}
// The largest size the watched window has been resized to.
struct LargestSize : QObject {
    QSize largest;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Resize)
            largest = largest.expandedTo(static_cast<QResizeEvent*>(e)->size());
        return false;
    }
};

// The watched window's last geometry and state changes, with the time of
// each, for the messages of checks that fail on a race.
class WindowHistory : public QObject {
public:
    WindowHistory() { clock_.start(); }
    bool eventFilter(QObject* watched, QEvent* e) override {
        auto* w = static_cast<QWidget*>(watched);
        QString entry;
        if (e->type() == QEvent::Resize || e->type() == QEvent::Move) {
            entry = QStringLiteral("%1 %2,%3 %4x%5")
                        .arg(e->type() == QEvent::Resize ? QStringLiteral("resize")
                                                         : QStringLiteral("move"))
                        .arg(w->x())
                        .arg(w->y())
                        .arg(w->width())
                        .arg(w->height());
        } else if (e->type() == QEvent::WindowStateChange) {
            entry = QStringLiteral("state %1").arg(int(w->windowState()));
        } else {
            return false;
        }
        entries_.append(QStringLiteral("%1 ms %2").arg(clock_.elapsed()).arg(entry));
        if (entries_.size() > 16) entries_.removeFirst();
        return false;
    }
    QString lately() const { return entries_.join(QStringLiteral("; ")); }

private:
    QElapsedTimer clock_;
    QStringList entries_;
};

bool Within(QPointF offset, double pixels) {
    return std::abs(offset.x()) <= pixels && std::abs(offset.y()) <= pixels;
}

}  // namespace

class RealWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void opensIdleAndCentred();
    void startWithoutSelectionOnlyPrompts();
    void tabFollowsTheWindowsOrder_data();
    void tabFollowsTheWindowsOrder();
    void upperCaseRunOfOneMinute();
    void commonCharacterRunOfOneMinute();
    void fullScreenAndBack();
    void maximiseAndRestoreByTheWindowManager();
    void aWindowedResizeIsPutBack();
    void aResizeRightAfterAPutBackReachesTheWindow();
    void halfMaximisesAreRefused_data();
    void halfMaximisesAreRefused();
    void theManagersFullScreenIsAMaximise();
    void fullScreenLeftAndTakenAgain();
    void deleteEditsTheEntryBox();
    void helpMenuOpensThroughTheDesktop();
    void aboutBoxes();
    void musicFailureBoxOpensOnAFullyStartedRun();
    void closingDuringARunEndsAtOnce();

private:
    QWidget* control(const char* name) const { return form_->control(name); }
    QString caption(const char* name) const {
        return qobject_cast<QAbstractButton*>(control(name))->text();
    }
    QString labelText(const char* name) const {
        return qobject_cast<QLabel*>(control(name))->text();
    }
    void clickRadio(const char* name);
    bool waitFor(const std::function<bool()>& done, int ms = 5000) {
        return QTest::qWaitFor(done, ms);
    }
    int typeLetterRun(int untilElapsed);
    int typeCodeRun(int untilElapsed);
    bool wmctrl(const QStringList& args) const;
    bool maximisedLayoutShown() const;
    bool netWmState(const char* state) const;
    void checkFullScreenLayout();
    bool windowedAsOpened() const;
    void checkWindowedLayout();
    void startRun(const char* modeRadio);

    QRect opened_;  // the client area where the window opened
    WindowHistory history_;

    std::unique_ptr<tyvarel::e2e::StubDesktop> desktop_;
    std::unique_ptr<XDriver> x_;
    std::shared_ptr<RecordingNotifier> notifier_;
    std::shared_ptr<WindowSystem> windows_ = MakeNativeWindowSystem();
    std::unique_ptr<TForm1> form_;
};

void RealWindow::initTestCase() {
    QVERIFY2(qgetenv("QT_QPA_PLATFORM") == "xcb", "run inside tests/e2e/xsession.sh");
    desktop_ = std::make_unique<tyvarel::e2e::StubDesktop>();
    QVERIFY(desktop_->install());
    // Each manager's screenshots apart from openbox's.
    const QString manager = qEnvironmentVariable("TYVAREL_WM");
    x_ = std::make_unique<XDriver>(QStringLiteral(E2E_ARTEFACT_DIR) +
                                   (manager.isEmpty() ? QString() : QLatin1Char('/') + manager));

    Platform platform;
    platform.programFolder = [] { return QStringLiteral(TYVAREL_PROGRAM_DIR); };
    notifier_ = std::make_shared<RecordingNotifier>();
    platform.notifier = notifier_;
    platform.music = std::make_shared<Mp3Player>();
    platform.keySound = std::make_shared<KeySoundPlayer>();
    platform.shell = std::make_shared<DesktopShell>();
    platform.random = std::make_shared<ClockRandomDraw>();
    platform.windowSystem = windows_;
    form_ = std::make_unique<TForm1>(platform);
    form_->installEventFilter(&history_);
    QVERIFY(!form_->quitRequested());
    QCOMPARE(notifier_->messages, QStringList());  // the music opened
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    QVERIFY(x_->focus(form_.get()));
    QVERIFY(waitFor([&] { return form_->isActiveWindow(); }));
}

void RealWindow::opensIdleAndCentred() {
    QCOMPARE(form_->windowTitle(), QStringLiteral("Tyvarel 2017"));
    QCOMPARE(form_->size(), QSize(961, 520));
    // The frame, title bar included, is centred on the work area.
    const QRect area = form_->screen()->availableGeometry();
    // The manager's own frame: Qt's may still be its guess while the window
    // is being placed, and every later check compares with where it opened.
    QVERIFY2(waitFor([&] {
                 const QRect frame = XDriver::frame(form_.get());
                 return !frame.isNull() && Within(CentreOffset(frame, area), 1);
             }),
             qPrintable(QStringLiteral("frame centre off by %1,%2; lately: %3")
                            .arg(CentreOffset(XDriver::frame(form_.get()), area).x())
                            .arg(CentreOffset(XDriver::frame(form_.get()), area).y())
                            .arg(history_.lately())));
    opened_ = form_->geometry();
    // The window manager offers to maximise it.
    const QString actions =
        x_->run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(form_->winId()),
                                          QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
    QVERIFY2(actions.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE_HORZ")) &&
                 actions.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE_VERT")),
             qPrintable(actions));
    for (const char* slot : {"Label1", "Label2", "Label3", "Label4"}) {
        QCOMPARE(labelText(slot), QStringLiteral("练"));
    }
    QVERIFY(labelText("Label5").isEmpty() && labelText("Label6").isEmpty() &&
            labelText("Label7").isEmpty());
    QCOMPARE(form_->selectedMode(), -1);
    QCOMPARE(form_->selectedTestTime(), -1);
    QVERIFY(!control("Button2")->isEnabled());
    QVERIFY(!x_->screenshot(QStringLiteral("01-idle")).isEmpty());
}

void RealWindow::startWithoutSelectionOnlyPrompts() {
    QVERIFY(x_->click(control("Button1")));
    QVERIFY(waitFor([&] { return notifier_->messages.size() == 1; }));
    QCOMPARE(notifier_->messages.first(), QStringLiteral("提示|请选择打字类型"));
    QCOMPARE(caption("Button1"), QStringLiteral("开始"));
    notifier_->messages.clear();
}

void RealWindow::clickRadio(const char* name) {
    auto* radio = qobject_cast<QAbstractButton*>(control(name));
    QVERIFY(x_->click(radio));
    QVERIFY2(waitFor([&] { return radio->isChecked(); }), name);
}

// Types the letter of slot 1 in lower case until the clock reaches
// `untilElapsed`, one key at a time, each once its slot has been replaced.
int RealWindow::typeLetterRun(int untilElapsed) {
    int typed = 0;
    while (form_->run().values().elapsed < untilElapsed &&
           form_->run().state() == RunState::kRunning) {
        const QString shown = Text(form_->slotText(1));
        const int before = form_->run().values().letterHits;
        if (!x_->type(shown.toLower())) return -1;
        if (!waitFor([&] { return form_->run().values().letterHits == before + 1; }, 10000))
            return -1;
        if (Text(form_->slotText(1)) == shown) return -1;  // never the letter just typed
        ++typed;
    }
    return typed;
}

// Tab and Shift+Tab visit each selector once, at its checked item, in the
// window's order, whichever items are checked (End is disabled while idle).
void RealWindow::tabFollowsTheWindowsOrder_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("time");
    QTest::newRow("二级简码, 5分钟") << "RadioGroup1_6"
                                     << "RadioGroup2_1";
    QTest::newRow("英文(大), 5小时") << "RadioGroup1_0"
                                     << "RadioGroup2_7";
    QTest::newRow("五笔常用, 1分钟") << "RadioGroup1_7"
                                     << "RadioGroup2_0";
}

void RealWindow::tabFollowsTheWindowsOrder() {
    QFETCH(QString, mode);
    QFETCH(QString, time);
    clickRadio(mode.toLatin1().constData());
    clickRadio(time.toLatin1().constData());
    const QStringList forward = {"Edit1", mode, time, "Button4", "Button5", "Button6", "Button1"};
    QStringList backward = forward;
    std::reverse(backward.begin(), backward.end());
    backward = backward.mid(1) << QStringLiteral("Button1");
    for (const auto& [keys, order] : {std::pair{QStringLiteral("Tab"), forward},
                                      std::pair{QStringLiteral("shift+Tab"), backward}}) {
        control("Button1")->setFocus(Qt::OtherFocusReason);
        QVERIFY(x_->focus(form_.get()));
        QVERIFY(waitFor([&] { return QApplication::focusWidget() == control("Button1"); }));
        QStringList visited;
        for (int step = 0; step < order.size(); ++step) {
            QWidget* before = QApplication::focusWidget();
            QVERIFY(x_->key(keys));
            waitFor([&] { return QApplication::focusWidget() != before; }, 2000);
            QWidget* now = QApplication::focusWidget();
            visited << (now != nullptr ? now->objectName() : QStringLiteral("(none)"));
        }
        QCOMPARE(visited, order);
    }
}

void RealWindow::upperCaseRunOfOneMinute() {
    clickRadio("RadioGroup1_0");
    clickRadio("RadioGroup2_0");
    QVERIFY(x_->click(control("Button1")));
    QVERIFY(waitFor([&] { return caption("Button1") == QStringLiteral("暂停"); }));
    QVERIFY(!control("RadioGroup1")->isVisible() && !control("RadioGroup2")->isVisible());
    QStringList start;
    for (int slot = 1; slot <= 4; ++slot) start << Text(form_->slotText(slot));
    QCOMPARE(start, (QStringList{"A", "B", "C", "D"}));
    QVERIFY(!x_->screenshot(QStringLiteral("02-letters-running")).isEmpty());

    int typed = typeLetterRun(20);
    QVERIFY(typed > 0);

    // Pause: the clock stops and keys are not judged.
    QVERIFY(x_->click(control("Button1")));
    QVERIFY(waitFor([&] { return caption("Button1") == QStringLiteral("继续"); }));
    const int pausedAt = form_->run().values().elapsed;
    const QString slot1 = Text(form_->slotText(1));
    // The key has reached the window, and the music's one-second clock has
    // ticked twice: the run clock would have ticked meanwhile.
    struct Seen : QObject {
        int releases = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyRelease) ++releases;
            return false;
        }
    } seen;
    qApp->installEventFilter(&seen);
    int ticks = 0;
    const QMetaObject::Connection tick =
        connect(&form_->timer2(), &QTimer::timeout, this, [&] { ++ticks; });
    QVERIFY(x_->type(slot1.toLower()));
    QVERIFY(waitFor([&] { return seen.releases > 0 && ticks >= 2; }));
    disconnect(tick);
    qApp->removeEventFilter(&seen);
    QCOMPARE(form_->run().values().elapsed, pausedAt);
    QCOMPARE(Text(form_->slotText(1)), slot1);
    QVERIFY(!x_->screenshot(QStringLiteral("03-letters-paused")).isEmpty());

    QVERIFY(x_->click(control("Button1")));
    QVERIFY(waitFor([&] { return caption("Button1") == QStringLiteral("暂停"); }));
    const int more = typeLetterRun(50);  // ten seconds left for a slow key
    QVERIFY(more > 0);
    typed += more;

    // The clock ends the run at one minute.
    QVERIFY(waitFor([&] { return caption("Button1") == QStringLiteral("开始"); }, 30000));
    QCOMPARE(form_->run().values().letterHits, typed);
    QCOMPARE(labelText("Label7"), QStringLiteral("0:1:0"));
    QCOMPARE(labelText("Label6"), QStringLiteral("大写字母练习：速度：%1字/分").arg(typed));
    for (const char* slot : {"Label1", "Label2", "Label3", "Label4"}) {
        QCOMPARE(labelText(slot), QStringLiteral("完"));
    }
    QVERIFY(control("RadioGroup1")->isVisible());
    QVERIFY(!control("Button2")->isEnabled());
    QVERIFY(!x_->screenshot(QStringLiteral("04-letters-summary")).isEmpty());
}

// Types a code of slot 1's character (a space after codes shorter than four
// letters) until the clock reaches `untilElapsed`.
int RealWindow::typeCodeRun(int untilElapsed) {
    int typed = 0;
    while (form_->run().values().elapsed < untilElapsed &&
           form_->run().state() == RunState::kRunning) {
        const kytcharset& item = form_->slotArrays()[kModeWb][1];
        // Each item offers its codes in turn, so short and full codes are both typed.
        QByteArray code;
        for (int k = 0; k < 4 && code.isEmpty(); ++k) code = item.codes[1 + (typed + k) % 4];
        if (code.isEmpty()) return -1;
        const int before = form_->run().values().codeHits;
        QString keys = QString::fromLatin1(code).toLower();
        if (keys.size() < 4) keys += QLatin1Char(' ');
        if (!x_->type(keys)) return -1;
        if (!waitFor([&] { return form_->run().values().codeHits == before + 1; }, 10000))
            return -1;
        if (!form_->entryText().isEmpty()) return -1;  // a committed answer leaves the box empty
        ++typed;
    }
    return typed;
}

void RealWindow::commonCharacterRunOfOneMinute() {
    clickRadio("RadioGroup1_7");
    QCOMPARE(form_->selectedTestTime(), 0);  // the test time stays selected
    QVERIFY(x_->click(control("Button1")));
    QVERIFY(waitFor([&] { return caption("Button1") == QStringLiteral("暂停"); }));
    QVERIFY(labelText("Label6").isEmpty());  // Start clears the last summary
    QVERIFY(waitFor([&] { return control("Edit1")->hasFocus(); }));
    for (int slot = 1; slot <= 4; ++slot) {
        QVERIFY(!form_->slotArrays()[kModeWb][slot].hanzi.isEmpty());
        QCOMPARE(form_->slotText(slot), form_->slotArrays()[kModeWb][slot].hanzi);
    }

    // F2 twice: the first and second codes of slot 2, and its picture.
    const kytcharset item = form_->slotArrays()[kModeWb][2];
    QVERIFY(x_->key(QStringLiteral("F2")));
    QVERIFY(waitFor([&] { return labelText("Label5") == Text(item.codes[1]); }));
    QVERIFY(!x_->screenshot(QStringLiteral("05-codes-hint")).isEmpty());
    QVERIFY(x_->key(QStringLiteral("F2")));
    QVERIFY(waitFor([&] { return labelText("Label5") == Text(item.codes[2]); }));
    auto* picture = qobject_cast<QLabel*>(control("Image1"));
    QVERIFY(!picture->pixmap().isNull());
    QCOMPARE(picture->height(), 56);
    QVERIFY(picture->width() == 220 || picture->width() == 221);

    const int typed = typeCodeRun(50);  // ten seconds left for a slow key
    QVERIFY(typed > 0);
    QVERIFY(!x_->screenshot(QStringLiteral("06-codes-running")).isEmpty());
    QVERIFY(waitFor([&] { return caption("Button1") == QStringLiteral("开始"); }, 30000));
    QCOMPARE(form_->run().values().codeHits, typed);
    QCOMPARE(labelText("Label7"), QStringLiteral("0:1:0"));
    QCOMPARE(labelText("Label6"), QStringLiteral("五笔汉字练习：速度：%1字/分").arg(typed));
    QVERIFY(labelText("Label5").isEmpty());
    QVERIFY(picture->pixmap().isNull());
    QVERIFY(!x_->screenshot(QStringLiteral("07-codes-summary")).isEmpty());
}

void RealWindow::fullScreenAndBack() {
    QVERIFY(x_->click(control("Button6")));
    QVERIFY(waitFor([&] { return maximisedLayoutShown(); }));
    const int w = form_->width();
    const int h = form_->height();
    const int u = static_cast<int>(w / 4.75);
    const int f = static_cast<int>(std::nearbyint(u * 0.75));  // ties to even
    const int g = f / 5;
    QCOMPARE(control("Label1")->x(), g);
    QCOMPARE(control("Label4")->x(), 3 * u + 4 * g);
    QCOMPARE(control("Label1")->y(), (h - u) / 2);
    QCOMPARE(control("Button1")->x(), (w - 961) / 2 + 324);
    QCOMPARE(control("Label7")->x(), w - 169);

    // On the screen the four characters ("完") span the width of the window.
    const QString path = x_->screenshot(QStringLiteral("08-full-screen"));
    QVERIFY(!path.isEmpty());
    const QImage shot(path);
    const QPoint origin = form_->mapToGlobal(QPoint(0, 0));
    const int rowTop = origin.y() + (h - u) / 2;
    const std::vector<int> dark = DarkColumns(shot, rowTop, rowTop + u);
    int first = -1, last = -1;
    for (int xpos = origin.x(); xpos < origin.x() + w && xpos < shot.width(); ++xpos) {
        if (dark[xpos] > 0) {
            if (first < 0) first = xpos;
            last = xpos;
        }
    }
    QVERIFY2(
        first >= 0 && first - origin.x() < 2 * g && origin.x() + w - last < 2 * g,
        qPrintable(
            QStringLiteral("ink from %1 to %2 in a window %3 wide").arg(first).arg(last).arg(w)));

    checkFullScreenLayout();

    QVERIFY(x_->click(control("Button6")));
    QVERIFY2(waitFor([&] { return windowedAsOpened(); }),
             qPrintable(QStringLiteral("maximised %1, caption %2, client %3,%4 %5 x %6")
                            .arg(form_->isMaximized())
                            .arg(caption("Button6"))
                            .arg(form_->geometry().x())
                            .arg(form_->geometry().y())
                            .arg(form_->width())
                            .arg(form_->height())));
    checkWindowedLayout();
    QVERIFY(!x_->screenshot(QStringLiteral("09-windowed-again")).isEmpty());
}

bool RealWindow::wmctrl(const QStringList& args) const {
    bool ok = false;
    x_->run(
        QStringLiteral("wmctrl"),
        QStringList{QStringLiteral("-i"), QStringLiteral("-r"), QString::number(form_->winId())} +
            args,
        &ok);
    return ok;
}

// Maximised, with the full-screen layout of the window's present size.
bool RealWindow::maximisedLayoutShown() const {
    return form_->isMaximized() && form_->width() > 961 &&
           control("Label7")->x() == form_->width() - 169 &&
           caption("Button6") == QStringLiteral("窗口");
}

void RealWindow::checkFullScreenLayout() {
    const QSize client = form_->size();
    BottomRowHeights h;
    h.label5 = control("Label5")->height();
    h.image1 = control("Image1")->height();
    h.button1 = control("Button1")->height();
    h.edit1 = control("Edit1")->height();
    h.button2 = control("Button2")->height();
    h.button4 = control("Button4")->height();
    h.button5 = control("Button5")->height();
    h.button6 = control("Button6")->height();
    const Layout expected = FullScreenLayout(client.width(), client.height(), h);
    for (const Placement& p : expected.placements) {
        const char* name = ControlName(p.control);
        QVERIFY2(control(name)->pos() == QPoint(p.left, p.top),
                 qPrintable(QStringLiteral("%1 at %2,%3 in a client of %4 x %5")
                                .arg(QLatin1String(name))
                                .arg(control(name)->x())
                                .arg(control(name)->y())
                                .arg(client.width())
                                .arg(client.height())));
    }
    for (const char* slot : {"Label1", "Label2", "Label3", "Label4"}) {
        QCOMPARE(control(slot)->font().pixelSize(), qRound(expected.slotFontPoints * 4 / 3.0));
    }
    QCOMPARE(caption("Button6"), QStringLiteral("窗口"));
}

// Windowed again: the client size and the place where the window opened.
bool RealWindow::windowedAsOpened() const {
    return !form_->isMaximized() && form_->geometry() == opened_ &&
           caption("Button6") == QStringLiteral("全屏") &&
           control("Label1")->pos() == WindowedPlace("Label1");
}

void RealWindow::checkWindowedLayout() {
    for (const Placement& p : WindowedLayout().placements)
        QCOMPARE(control(ControlName(p.control))->pos(), QPoint(p.left, p.top));
    for (const char* slot : {"Label1", "Label2", "Label3", "Label4"}) {
        QCOMPARE(control(slot)->font().pixelSize(), 200);
    }
    QCOMPARE(form_->size(), QSize(961, 520));
    QCOMPARE(caption("Button6"), QStringLiteral("全屏"));
}

// The window manager's own maximise and restore (its title bar, its menu,
// a request by another program) apply the layouts as the toggle does, and
// any number of cycles give the window back as it opened.
void RealWindow::maximiseAndRestoreByTheWindowManager() {
    const QRect frameAtStart = form_->frameGeometry();
    for (int cycle = 0; cycle < 4; ++cycle) {
        const bool byTitleBar = cycle == 1;
        // Asks the window manager to maximise or restore: by a double-click
        // on the title bar, or by a request of another program.
        const auto ask = [&](bool maximise) {
            if (byTitleBar) {
                const QRect frame = form_->frameGeometry();
                const int titleMiddle = frame.top() + (form_->geometry().top() - frame.top()) / 2;
                return x_->moveTo(QPoint(frame.center().x(), titleMiddle)) &&
                       x_->xdotool({QStringLiteral("click"), QStringLiteral("--repeat"),
                                    QStringLiteral("2"), QStringLiteral("--delay"),
                                    QStringLiteral("60"), QStringLiteral("1")});
            }
            return wmctrl({QStringLiteral("-b"),
                           QStringLiteral("%1,maximized_vert,maximized_horz")
                               .arg(maximise ? QStringLiteral("add") : QStringLiteral("remove"))});
        };
        const auto state = [&] {
            return QStringLiteral(
                       "cycle %1 by %2: maximised %3, client %4,%5 %6 x %7, caption %8; lately: %9")
                .arg(cycle)
                .arg(byTitleBar ? QStringLiteral("title bar") : QStringLiteral("wmctrl"))
                .arg(form_->isMaximized())
                .arg(form_->geometry().x())
                .arg(form_->geometry().y())
                .arg(form_->width())
                .arg(form_->height())
                .arg(caption("Button6"), history_.lately());
        };
        QVERIFY(ask(true));
        QVERIFY2(waitFor([&] { return maximisedLayoutShown(); }), qPrintable(state()));
        checkFullScreenLayout();
        QVERIFY(ask(false));
        QVERIFY2(waitFor([&] { return windowedAsOpened(); }), qPrintable(state()));
        checkWindowedLayout();
    }
    QVERIFY(waitFor([&] { return form_->frameGeometry() == frameAtStart; }));
}

// A resize of the windowed frame, asked of the window manager, is put back.
void RealWindow::aWindowedResizeIsPutBack() {
    LargestSize sizes;
    form_->installEventFilter(&sizes);
    const auto Where = [this] {
        const QRect g = form_->geometry();
        return QStringLiteral("client at %1,%2 %3x%4, opened at %5,%6 %7x%8")
            .arg(g.x())
            .arg(g.y())
            .arg(g.width())
            .arg(g.height())
            .arg(opened_.x())
            .arg(opened_.y())
            .arg(opened_.width())
            .arg(opened_.height());
    };
    QVERIFY(wmctrl({QStringLiteral("-e"), QStringLiteral("0,-1,-1,1100,600")}));
    QVERIFY(waitFor([&] { return sizes.largest.width() > 961; }));  // the manager did resize it
    QVERIFY2(waitFor([&] { return form_->geometry() == opened_; }), qPrintable(Where()));
    sizes.largest = {};
    // A request that reaches the manager while it still applies the last
    // put-back may be dropped: ask again, up to five times.
    bool resized = false;
    for (int ask = 0; ask < 5 && !resized; ++ask) {
        QVERIFY(x_->xdotool({QStringLiteral("windowsize"), QString::number(form_->winId()),
                             QStringLiteral("1000"), QStringLiteral("700")}));
        resized = waitFor([&] { return sizes.largest.height() > 520; }, 4000);
    }
    QVERIFY2(resized, "the window manager never resized the window");
    QVERIFY2(waitFor([&] { return form_->geometry() == opened_; }), qPrintable(Where()));
    form_->removeEventFilter(&sizes);
    QVERIFY(!form_->isMaximized());
    QCOMPARE(control("Label1")->pos(), WindowedPlace("Label1"));
}

namespace {

// On the put-back's own resize, has the window manager resize the window
// once more before the program reads another event: the manager's reply to
// the put-back and its new resize then arrive together, and the last of them
// has the size that Qt last reported to the widget.
class ResizeAfterPutBack : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* e) override {
        auto* w = static_cast<QWidget*>(watched);
        if (done_ || e->type() != QEvent::Resize || e->spontaneous() ||
            w->size() != QSize(961, 520))
            return false;
        done_ = true;
        XDriver::query(QStringLiteral("wmctrl"),
                       {QStringLiteral("-i"), QStringLiteral("-r"), QString::number(w->winId()),
                        QStringLiteral("-e"), QStringLiteral("0,-1,-1,1100,600")});
        QElapsedTimer clock;
        clock.start();
        while (!resizedAgain_ && clock.elapsed() < 5000)
            resizedAgain_ = XDriver::nativeSize(w) == QSize(1100, 600);
        return false;
    }
    bool done_ = false;
    bool resizedAgain_ = false;
};

}  // namespace

// However the manager's configure events are merged, the widget ends at the
// size of its native window: here the windowed frame, put back once more.
void RealWindow::aResizeRightAfterAPutBackReachesTheWindow() {
    QVERIFY(waitFor([&] { return windowedAsOpened(); }));
    ResizeAfterPutBack again;
    form_->installEventFilter(&again);
    const auto where = [&] {
        const QSize native = XDriver::nativeSize(form_.get());
        return QStringLiteral("widget %1,%2 %3 x %4, native window %5 x %6; lately: %7")
            .arg(form_->x())
            .arg(form_->y())
            .arg(form_->width())
            .arg(form_->height())
            .arg(native.width())
            .arg(native.height())
            .arg(history_.lately());
    };
    QVERIFY(wmctrl({QStringLiteral("-e"), QStringLiteral("0,-1,-1,1100,600")}));
    QVERIFY2(waitFor([&] { return again.done_; }), qPrintable(where()));
    form_->removeEventFilter(&again);
    QVERIFY2(again.resizedAgain_, qPrintable(where()));
    QVERIFY2(waitFor([&] {
                 return windowedAsOpened() && XDriver::nativeSize(form_.get()) == QSize(961, 520);
             }),
             qPrintable(where()));
}

bool RealWindow::netWmState(const char* state) const {
    return XDriver::property(form_->winId(), "_NET_WM_STATE").contains(QLatin1String(state));
}

void RealWindow::halfMaximisesAreRefused_data() {
    QTest::addColumn<QString>("state");
    QTest::newRow("vertical") << QStringLiteral("maximized_vert");
    QTest::newRow("horizontal") << QStringLiteral("maximized_horz");
}

// A maximise in one direction only (a middle or right click on openbox's
// maximise button, a request of another program) has no layout: the window
// goes back to its windowed frame where it stood, the state taken off.
void RealWindow::halfMaximisesAreRefused() {
    QFETCH(QString, state);
    LargestSize sizes;
    form_->installEventFilter(&sizes);
    const auto where = [&] {
        return QStringLiteral(
                   "client %1,%2 %3 x %4 (opened at %5,%6), largest %7 x %8, caption %9, "
                   "_NET_WM_STATE %10")
            .arg(form_->geometry().x())
            .arg(form_->geometry().y())
            .arg(form_->width())
            .arg(form_->height())
            .arg(opened_.x())
            .arg(opened_.y())
            .arg(sizes.largest.width())
            .arg(sizes.largest.height())
            .arg(caption("Button6"), XDriver::property(form_->winId(), "_NET_WM_STATE"));
    };
    const auto windowedFrame = [&] {
        return !form_->isMaximized() && form_->geometry() == opened_ &&
               caption("Button6") == QStringLiteral("全屏");
    };
    QVERIFY2(waitFor(windowedFrame), qPrintable(where()));
    std::vector<QPoint> places;  // the layout as it stands, which must stay
    const std::vector<Placement> placed = WindowedLayout().placements;
    for (const Placement& p : placed) places.push_back(control(ControlName(p.control))->pos());
    QVERIFY(wmctrl({QStringLiteral("-b"), QStringLiteral("add,") + state}));
    // The manager did stretch the window,
    QVERIFY2(waitFor([&] { return sizes.largest.width() > 961 || sizes.largest.height() > 520; }),
             qPrintable(where()));
    // and the window is back as it opened, neither half of a maximise left.
    QVERIFY2(waitFor([&] {
                 return windowedFrame() && !netWmState("_NET_WM_STATE_MAXIMIZED_VERT") &&
                        !netWmState("_NET_WM_STATE_MAXIMIZED_HORZ");
             }),
             qPrintable(where()));
    form_->removeEventFilter(&sizes);
    for (std::size_t i = 0; i < places.size(); ++i)
        QCOMPARE(control(ControlName(placed[i].control))->pos(), places[i]);
}

// The manager's full screen (another program's request, a key of some
// managers) is a maximise: the full-screen layout for the whole screen, and
// Button6 "窗口". Leaving it, by the manager or by Button6, is a restore.
void RealWindow::theManagersFullScreenIsAMaximise() {
    const QSize screen = form_->screen()->geometry().size();
    for (const bool byButton : {false, true}) {
        const auto state = [&] {
            return QStringLiteral(
                       "states %1, client %2,%3 %4 x %5, Label7 at %6, caption %7; lately: %8")
                .arg(int(form_->windowState()))
                .arg(form_->geometry().x())
                .arg(form_->geometry().y())
                .arg(form_->width())
                .arg(form_->height())
                .arg(control("Label7")->x())
                .arg(caption("Button6"), history_.lately());
        };
        QVERIFY(wmctrl({QStringLiteral("-b"), QStringLiteral("add,fullscreen")}));
        QVERIFY2(waitFor([&] {
                     return form_->isFullScreen() && form_->size() == screen &&
                            control("Label7")->x() == screen.width() - 169 &&
                            caption("Button6") == QStringLiteral("窗口");
                 }),
                 qPrintable(state()));
        checkFullScreenLayout();
        // What the program reads of the manager's state ahead of Qt: full
        // screen fills it as a whole maximise does, so no put-back follows.
        QCOMPARE(ManagerFillOf(form_.get()), ManagerFill::kWhole);
        if (byButton) {
            QVERIFY(x_->click(control("Button6")));
        } else {
            QVERIFY(wmctrl({QStringLiteral("-b"), QStringLiteral("remove,fullscreen")}));
        }
        QVERIFY2(waitFor([&] { return windowedAsOpened() && !netWmState("FULLSCREEN"); }),
                 qPrintable(state()));
        checkWindowedLayout();
    }
}

// Full screen left and taken again by the manager, twice: the layout and
// Button6's caption follow the manager's state each time, also where the
// manager takes the last state off by deleting _NET_WM_STATE (fluxbox).
void RealWindow::fullScreenLeftAndTakenAgain() {
    const QSize screen = form_->screen()->geometry().size();
    const auto state = [&](int round) {
        return QStringLiteral(
                   "round %1: states %2, %3 x %4, Label1 at %5,%6, caption %7, "
                   "_NET_WM_STATE %8; lately: %9")
            .arg(round)
            .arg(int(form_->windowState()))
            .arg(form_->width())
            .arg(form_->height())
            .arg(control("Label1")->x())
            .arg(control("Label1")->y())
            .arg(caption("Button6"), XDriver::property(form_->winId(), "_NET_WM_STATE"),
                 history_.lately());
    };
    // Each round trip gives the windowed frame back where it stood, to the
    // pixel: a manager's error of one pixel must not add up.
    const QPoint place = XDriver::nativeGeometry(form_.get()).topLeft();
    for (int round = 1; round <= 4; ++round) {
        QVERIFY(wmctrl({QStringLiteral("-b"), QStringLiteral("add,fullscreen")}));
        QVERIFY2(waitFor([&] {
                     return form_->isFullScreen() && form_->size() == screen &&
                            control("Label7")->x() == screen.width() - 169;
                 }),
                 qPrintable(state(round)));
        checkFullScreenLayout();
        QVERIFY(wmctrl({QStringLiteral("-b"), QStringLiteral("remove,fullscreen")}));
        QVERIFY2(waitFor([&] {
                     return !form_->isFullScreen() && form_->size() == QSize(961, 520) &&
                            caption("Button6") == QStringLiteral("全屏") &&
                            control("Label1")->pos() == QPoint(23, 153) &&
                            XDriver::nativeGeometry(form_.get()).topLeft() == place;
                 }),
                 qPrintable(QStringLiteral("at %1,%2, stood at %3,%4; ")
                                .arg(XDriver::nativeGeometry(form_.get()).x())
                                .arg(XDriver::nativeGeometry(form_.get()).y())
                                .arg(place.x())
                                .arg(place.y()) +
                            state(round)));
        checkWindowedLayout();
    }
}

void RealWindow::startRun(const char* modeRadio) {
    clickRadio(modeRadio);
    QVERIFY(x_->click(control("Button1")));
    QVERIFY(waitFor([&] { return caption("Button1") == QStringLiteral("暂停"); }));
    QVERIFY(waitFor([&] { return control("Edit1")->hasFocus(); }));
}

// Delete types no character: it deletes forward and never commits.
void RealWindow::deleteEditsTheEntryBox() {
    QVERIFY(x_->focus(form_.get()));
    for (const char* mode : {"RadioGroup1_3", "RadioGroup1_7"}) {
        startRun(mode);
        const int hits = form_->run().values().codeHits;
        QVERIFY(x_->type(QStringLiteral("vvv")));  // no item's code
        QVERIFY(waitFor([&] { return form_->entryText() == "vvv"; }));
        QVERIFY(x_->key(QStringLiteral("Delete")));
        QVERIFY(x_->key(QStringLiteral("Left")));
        QVERIFY(x_->key(QStringLiteral("Delete")));
        QVERIFY2(waitFor([&] { return form_->entryText() == "vv"; }), mode);
        QCOMPARE(form_->run().values().codeHits, hits);
        QVERIFY(x_->key(QStringLiteral("Home")));
        QVERIFY(x_->key(QStringLiteral("Delete")));
        QVERIFY2(waitFor([&] { return form_->entryText() == "v"; }), mode);
        QCOMPARE(form_->run().values().codeHits, hits);
        QVERIFY(x_->click(control("Button2")));
        QVERIFY(waitFor([&] { return caption("Button1") == QStringLiteral("开始"); }));
    }
}

void RealWindow::helpMenuOpensThroughTheDesktop() {
    QMenu* menu = form_->help().menu();
    const QString folder = QStringLiteral(TYVAREL_PROGRAM_DIR);
    struct Item {
        QString caption;
        QString expected;  // what the desktop's handler receives
    };
    const QList<Item> items = {
        {QStringLiteral("标准键盘键位图"), folder + QStringLiteral("标准键盘键位图.jpg")},
        {QStringLiteral("数字键盘指法图"), folder + QStringLiteral("数字键盘指法图.jpg")},
        {QStringLiteral("五笔字根表86版"), folder + QStringLiteral("五笔字根表86版.jpg")},
        {QStringLiteral("五笔字型简述"), folder + QStringLiteral("五笔字型简述.doc")},
        {QStringLiteral("软件更新"), QString::fromUtf8(config::kDownloadPageAddress)},
    };
    int shot = 0;
    for (const Item& item : items) {
        QVERIFY(x_->click(control("Button5")));
        QVERIFY2(waitFor([&] { return menu->isVisible(); }), qPrintable(item.caption));
        // The menu opens with its corner at the pointer, which is on the
        // button: its top left, or its bottom left where the screen has no
        // room for it below the pointer.
        const QPoint pointer = control("Button5")->mapToGlobal(control("Button5")->rect().center());
        const bool room = pointer.y() + menu->height() <= menu->screen()->geometry().bottom() + 1;
        QCOMPARE(menu->x(), pointer.x());
        QCOMPARE(room ? menu->y() : menu->geometry().bottom() + 1, pointer.y());
        if (shot++ == 0) QVERIFY(!x_->screenshot(QStringLiteral("10-help-menu")).isEmpty());
        QAction* action = nullptr;
        for (QAction* a : menu->actions()) {
            if (a->text() == item.caption) action = a;
        }
        QVERIFY2(action != nullptr, qPrintable(item.caption));
        const int before = desktop_->opened().size();
        QVERIFY(x_->clickAtScreen(menu->mapToGlobal(menu->actionGeometry(action).center())));
        QVERIFY2(waitFor([&] { return desktop_->opened().size() > before; }, 10000),
                 qPrintable(item.caption));
        QCOMPARE(desktop_->opened().last(), item.expected);
        QVERIFY(!menu->isVisible());
    }
    QCOMPARE(caption("Button1"), QStringLiteral("开始"));  // nothing of the run changed
}

void RealWindow::aboutBoxes() {
    QMenu* menu = form_->help().menu();
    for (int box = 1; box <= 2; ++box) {
        QVERIFY(x_->click(control("Button5")));
        QVERIFY(waitFor([&] { return menu->isVisible(); }));
        QAction* about = menu->actions().at(1);
        QCOMPARE(about->text(), QStringLiteral("关于软件说明"));
        QVERIFY(x_->clickAtScreen(menu->mapToGlobal(menu->actionGeometry(about).center())));
        QVERIFY(waitFor([&] {
            return static_cast<int>(form_->help().aboutBoxes().size()) == box &&
                   form_->help().aboutBoxes().back()->isVisible();
        }));
    }
    TForm2* top = form_->help().aboutBoxes().back().get();
    QVERIFY(QTest::qWaitForWindowExposed(top));
    QCOMPARE(top->windowTitle(), QStringLiteral("关于..."));
    QCOMPARE(top->size(), QSize(351, 330));
    // Its frame is centred on the main window's frame.
    const auto offset = [&] {
        const QRect frame = XDriver::frame(top);
        return frame.isNull() ? QPointF(1e6, 1e6)
                              : CentreOffset(frame, XDriver::frame(form_.get()));
    };
    QVERIFY2(
        waitFor([&] { return Within(offset(), 1); }),
        qPrintable(
            QStringLiteral("About frame centre off by %1,%2").arg(offset().x()).arg(offset().y())));
    // Its labels at their places, each sized to its text.
    const struct {
        const char* name;
        QPoint at;
        QString text;
    } labels[] = {
        {"Label1", {63, 4}, QStringLiteral("软件:  Tyvarel 2017")},
        {"Label3", {63, 34}, QStringLiteral("作者:  ") + QString::fromUtf8(config::kMakerName)},
        {"Label2", {63, 64}, QStringLiteral("版本:  2017")},
        {"Label5", {62, 94}, QStringLiteral("时间:  2017年10月5日")},
    };
    for (const auto& l : labels) {
        auto* label = top->findChild<QLabel*>(QLatin1String(l.name));
        QVERIFY2(label != nullptr, l.name);
        QCOMPARE(label->text(), l.text);
        QCOMPARE(label->pos(), l.at);
        QCOMPARE(label->size(), label->sizeHint());
        QCOMPARE(label->font().pixelSize(), 15);
    }
    auto* okButton = top->findChild<QAbstractButton*>(QStringLiteral("Button1"));
    QCOMPARE(okButton->geometry(), QRect(247, 120, 75, 25));
    QWidget* group = top->findChild<QWidget*>(QStringLiteral("GroupBox1"));
    QCOMPARE(group->geometry(), QRect(0, 152, 345, 169));
    QVERIFY(form_->help().aboutBoxes().front()->isVisible());  // two boxes open at once
    QVERIFY(!x_->screenshot(QStringLiteral("11-about")).isEmpty());
    // The whole explanation can be read: its three sentences fit in the group box.
    auto* explanation = top->findChild<QLabel*>(QStringLiteral("Label6"));
    QVERIFY(explanation != nullptr);
    QVERIFY(explanation->text().contains(QStringLiteral(
        "本软件需要在英文输入法状态下进行英文字母、数字键、拼音、86版五笔练习，软件支持音效功能，"
        "电脑有声音输出，开启后练习效果更佳。在五笔练习(拼音训练)中可按键盘上的F1、F2、F3、F4键"
        "对应的汉字显示出该汉字的五笔编码(拼音)和该汉字的五笔拆解图(直观易理解)，可按多次。"
        "本次版本新增加打字界面全屏幕显示和窗口显示两种。")));
    QVERIFY(group->contentsRect().contains(explanation->geometry()));
    QVERIFY2(explanation->heightForWidth(explanation->width()) <= explanation->height(),
             qPrintable(QStringLiteral("needs %1 pixels, has %2")
                            .arg(explanation->heightForWidth(explanation->width()))
                            .arg(explanation->height())));
    // Its button by Alt+O, then the other box by its button.
    QVERIFY(x_->focus(top));
    QVERIFY(x_->key(QStringLiteral("alt+o")));
    QVERIFY(waitFor([&] { return !top->isVisible(); }));
    TForm2* first = form_->help().aboutBoxes().front().get();
    QVERIFY(x_->focus(first));
    auto* ok = first->findChild<QAbstractButton*>(QStringLiteral("Button1"));
    QVERIFY(ok != nullptr);
    QVERIFY(x_->click(ok));
    QVERIFY(waitFor([&] { return !first->isVisible(); }));
}

// Start with "Test0.mp3" gone, and the real message box: while the box's own
// loop runs, the run is fully started and its clock goes on.
void RealWindow::musicFailureBoxOpensOnAFullyStartedRun() {
    test::ProgramFolder folder;
    folder.remove("Test0.mp3");
    test::Harness harness(folder,
                          {std::make_shared<Mp3Player>(), std::make_shared<KeySoundPlayer>(),
                           std::make_shared<MessageBoxNotifier>(windows_),
                           std::make_shared<ClockRandomDraw>(), windows_});
    TForm1& form = *harness.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(x_->focus(&form));
    test::Select(form, 7, 0);

    // What the window shows while the box is open, looked at from inside the
    // box's own loop once the box has stood for two seconds.
    struct Seen {
        bool done = false;
        QString boxCaption, button1, slot1;
        bool clockOn = false, selectorsShown = true;
        int elapsedWhileOpen = 0;
    } seen;
    QElapsedTimer shownFor;
    int elapsedAtShow = 0;
    QTimer look;
    look.setInterval(50);
    connect(&look, &QTimer::timeout, [&] {
        QMessageBox* box = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) box = b;
        }
        if (box == nullptr || seen.done) return;
        if (!shownFor.isValid()) {
            shownFor.start();
            elapsedAtShow = form.run().values().elapsed;
        }
        if (shownFor.elapsed() < 2000) return;
        seen.done = true;
        seen.boxCaption = box->windowTitle();
        seen.button1 = qobject_cast<QAbstractButton*>(form.control("Button1"))->text();
        seen.slot1 = qobject_cast<QLabel*>(form.control("Label1"))->text();
        seen.clockOn = form.timer1().isActive();
        seen.selectorsShown = form.control("RadioGroup1")->isVisible();
        seen.elapsedWhileOpen = form.run().values().elapsed - elapsedAtShow;
        x_->click(box->button(QMessageBox::Ok));
    });
    look.start();
    QVERIFY(x_->click(form.control("Button1")));
    QVERIFY2(waitFor([&] { return seen.done; }, 15000), "no message box stood open");
    look.stop();
    QCOMPARE(seen.boxCaption, QStringLiteral("Tyvarel 2017"));
    QCOMPARE(seen.button1, QStringLiteral("暂停"));
    QVERIFY2(seen.slot1 != QStringLiteral("练"), qPrintable(seen.slot1));
    QVERIFY(seen.clockOn);
    QVERIFY(!seen.selectorsShown);
    QVERIFY2(seen.elapsedWhileOpen >= 1, "the clock stood still while the box was open");
    QVERIFY(waitFor([] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QMessageBox*>(w) && w->isVisible()) return false;
        return true;
    }));
    QCOMPARE(form.run().state(), RunState::kRunning);
    form.close();
    QVERIFY(x_->focus(form_.get()));
}

void RealWindow::closingDuringARunEndsAtOnce() {
    QVERIFY(x_->focus(form_.get()));
    clickRadio("RadioGroup1_1");
    QVERIFY(x_->click(control("Button1")));
    QVERIFY(waitFor([&] { return caption("Button1") == QStringLiteral("暂停"); }));
    const QString summary = labelText("Label6");
    // The window manager's close: the run ends without a summary.
    QVERIFY(x_->key(QStringLiteral("alt+F4")));
    QVERIFY(waitFor([&] { return !form_->isVisible(); }));
    QCOMPARE(labelText("Label6"), summary);
    QVERIFY(!form_->dataFiles().buffers[kModeWb].allocated());
    QVERIFY(!form_->dataFiles().buffers[kModeWb1].allocated());
    QVERIFY(!form_->timer1().isActive());
}

QTEST_MAIN(RealWindow)
#include "tst_realwindow.moc"
