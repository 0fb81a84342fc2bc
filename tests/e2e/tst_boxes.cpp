// The boxes on a real desktop (Xvfb + openbox, real X input): a box never
// waits unseen behind another window, the window manager cannot take a box
// off the screen by minimising it, a box's title bar shows its caption, and
// its button speaks Chinese like the rest of the window.
//
// Each scenario runs as steps (steps.h), since a box's own loop runs
// inside the test's waiting.
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <map>

#include "app/Unit1.h"
#include "app/messageboxnotifier.h"
#include "app/qttranslation.h"
#include "extras/Unit2.h"
#include "sound/keysoundplayer.h"
#include "sound/mp3player.h"
#include "steps.h"
#include "testplatform.h"
#include "windowsystem/nativewindowsystem.h"
#include "xdriver.h"

using namespace tyvarel;
using tyvarel::e2e::Steps;
using tyvarel::e2e::XDriver;

namespace {

// The visible message box whose title is `title`, or null.
QMessageBox* OpenBox(const QString& title) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (box != nullptr && box->isVisible() && box->windowTitle() == title) return box;
    }
    return nullptr;
}

void CloseEveryBox() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) box->done(0);
    }
}

// On the screen as the manager sees it: framed, mapped and in the normal state.
bool Shown(QWidget* window) {
    return window != nullptr && window->isVisible() &&
           !(window->windowState() & Qt::WindowMinimized) && !XDriver::frame(window).isNull() &&
           XDriver::property(window->winId(), "WM_STATE").contains(QStringLiteral("Normal"));
}

// What Shown() looks at, for a failure message.
QString State(QWidget* window) {
    if (window == nullptr) return QStringLiteral("no such window");
    return QStringLiteral(
               "%1: visible %2, states %3, frame %4,%5 %6x%7, client %8,%9 %10x%11, "
               "active %12, %13")
        .arg(window->windowTitle())
        .arg(window->isVisible())
        .arg(int(window->windowState()))
        .arg(XDriver::frame(window).x())
        .arg(XDriver::frame(window).y())
        .arg(XDriver::frame(window).width())
        .arg(XDriver::frame(window).height())
        .arg(window->geometry().x())
        .arg(window->geometry().y())
        .arg(window->width())
        .arg(window->height())
        .arg(window->isActiveWindow())
        .arg(XDriver::property(window->winId(), "WM_STATE").simplified());
}

bool Above(QWidget* upper, QWidget* lower) {
    const QList<quint64> order = XDriver::stacking();
    const qsizetype u = order.indexOf(upper->winId());
    const qsizetype l = order.indexOf(lower->winId());
    return u >= 0 && l >= 0 && u > l;
}

// The numbers of _MOTIF_WM_HINTS: flags, functions, decorations, ...
QList<unsigned> MotifHints(QWidget* window) {
    const QString hints = XDriver::property(window->winId(), "_MOTIF_WM_HINTS");
    QList<unsigned> numbers;
    for (const QString& n : hints.section(QLatin1Char('='), 1).split(QLatin1Char(','))) {
        numbers << n.trimmed().toUInt(nullptr, 0);
    }
    return numbers;
}

// How many columns of a window's title bar (the rows of its frame above the
// client area) carry ink: pixels far from that row's most common colour.
int TitleInkColumns(const QImage& shot, QWidget* window) {
    const QRect frame = XDriver::frame(window);
    const int top = frame.top() + 2, bottom = window->mapToGlobal(QPoint(0, 0)).y() - 2;
    int columns = 0;
    std::vector<bool> ink(frame.width(), false);
    for (int y = top; y < bottom; ++y) {
        std::map<QRgb, int> count;
        for (int x = frame.left() + 2; x < frame.right() - 1; ++x) ++count[shot.pixel(x, y)];
        QRgb ground = 0;
        int most = 0;
        for (const auto& [rgb, n] : count) {
            if (n > most) std::tie(ground, most) = std::tie(rgb, n);
        }
        for (int x = frame.left() + 2; x < frame.right() - 1; ++x) {
            if (std::abs(qGray(shot.pixel(x, y)) - qGray(ground)) > 60)
                ink[x - frame.left()] = true;
        }
    }
    for (bool b : ink) columns += b ? 1 : 0;
    return columns;
}

}  // namespace

class Boxes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void aBoxOpensOverWhatStandsAboveTheOpenOne();
    void noBoxIsLostToAMinimise_data();
    void noBoxIsLostToAMinimise();
    void theFailureBoxShowsItsCaption();
    void thePromptsButtonReadsChinese();

private:
    // Moves the pointer to `at()` and clicks, once the window has seen it there.
    void click(Steps& steps, const QString& what, std::function<QPoint()> at);
    bool runSteps(Steps& steps);
    std::unique_ptr<XDriver> x_;
    std::shared_ptr<WindowSystem> windows_ = MakeNativeWindowSystem();
};

void Boxes::initTestCase() {
    QVERIFY2(qgetenv("QT_QPA_PLATFORM") == "xcb", "run inside tests/e2e/xsession.sh");
    x_ = std::make_unique<XDriver>(QStringLiteral(E2E_ARTEFACT_DIR));
    // As the program does at its start, from the folder the build fills.
    QVERIFY(InstallQtTranslation(QStringLiteral(TYVAREL_PROGRAM_DIR)));
}

void Boxes::click(Steps& steps, const QString& what, std::function<QPoint()> at) {
    auto point = std::make_shared<QPoint>();
    steps.act(what, [point, at] { return !(*point = at()).isNull(); })
        .run(what, QStringLiteral("xdotool"),
             [point] {
                 return QStringList{QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                    QString::number(point->x()), QString::number(point->y())};
             })
        .settle(
            what, [this, point] { return x_->pointerSeenAt(*point); }, 1000)
        .run(what, QStringLiteral("xdotool"), [] {
            return QStringList{QStringLiteral("click"), QStringLiteral("1")};
        });
}

bool Boxes::runSteps(Steps& steps) {
    // Once the steps have ended, every box still open or opening later is
    // closed, so that the loops they run end and the test goes on.
    QTimer closer;
    closer.setInterval(50);
    connect(&closer, &QTimer::timeout, CloseEveryBox);
    steps.onEnd([&steps, &closer] {
        // The screen as the failed step left it, before the boxes close.
        if (!steps.failure().isEmpty()) {
            XDriver::query(
                QStringLiteral("import"),
                {QStringLiteral("-window"), QStringLiteral("root"),
                 QStringLiteral(E2E_ARTEFACT_DIR "/boxes-failed-") +
                     QLatin1String(QTest::currentTestFunction()) + QStringLiteral(".png")});
        }
        CloseEveryBox();
        closer.start();
    });
    steps.start();
    const bool ended = QTest::qWaitFor([&] { return steps.ended(); }, 120000);
    // Boxes raised but not yet open get their turn too.
    QTest::qWait(0);
    return ended;
}

// The music failure box stands open from the start; a click into the main
// window brings that window above the box. Start with nothing selected must
// still show its prompt at once, over the main window, with the failure box
// still open.
void Boxes::aBoxOpensOverWhatStandsAboveTheOpenOne() {
    test::ProgramFolder folder;
    folder.remove("Test0.mp3");
    folder.remove("Test1.mp3");
    test::Harness harness(folder,
                          {std::make_shared<Mp3Player>(), std::make_shared<KeySoundPlayer>(),
                           std::make_shared<MessageBoxNotifier>(windows_),
                           std::make_shared<ClockRandomDraw>(), windows_});
    TForm1& form = *harness.form;
    QWidget* start = form.control("Button1");
    QMessageBox* failure = nullptr;
    QMessageBox* prompt = nullptr;
    Steps steps;
    steps
        .wait(
            QStringLiteral("the music failure box opens"),
            [&] {
                return Shown(failure = OpenBox(QStringLiteral("Tyvarel 2017"))) && Shown(&form);
            },
            20000)
        .why([&] { return State(failure) + QStringLiteral("; ") + State(&form); });
    click(steps, QStringLiteral("a click into the main window, beside the box"), [&] {
        for (const QPoint p :
             {QPoint(10, 10), QPoint(950, 10), QPoint(10, 510), QPoint(950, 510)}) {
            if (!XDriver::frame(failure).contains(form.mapToGlobal(p))) return form.mapToGlobal(p);
        }
        return QPoint();
    });
    steps
        .wait(QStringLiteral("the main window stands above the failure box"),
              [&] { return form.isActiveWindow() && Above(&form, failure); })
        .act(QStringLiteral("nothing selected"), [&] { return form.selectedMode() < 0; });
    click(steps, QStringLiteral("Start"),
          [&] { return start->mapToGlobal(start->rect().center()); });
    steps
        .wait(
            QStringLiteral("within a second the prompt over the main window, the failure box open"),
            [&] {
                prompt = OpenBox(QStringLiteral("提示"));
                return Shown(prompt) && Above(prompt, &form) && Shown(failure);
            },
            1000)
        .why([&] { return State(prompt) + QStringLiteral("; ") + State(failure); });
    steps.run(QStringLiteral("a screenshot"), QStringLiteral("import"), [] {
        return QStringList{QStringLiteral("-window"), QStringLiteral("root"),
                           QStringLiteral(E2E_ARTEFACT_DIR "/boxes-01-prompt-over-main.png")};
    });
    click(steps, QStringLiteral("the prompt's OK"), [&] {
        QWidget* ok = prompt->button(QMessageBox::Ok);
        return ok->mapToGlobal(ok->rect().center());
    });
    steps
        .wait(QStringLiteral("the prompt closed, the failure box still open"),
              [&] { return OpenBox(QStringLiteral("提示")) == nullptr && Shown(failure); })
        .act(QStringLiteral("the failure box closed"), [&] { return failure->close(); })
        .wait(QStringLiteral("no box open"),
              [] { return OpenBox(QStringLiteral("Tyvarel 2017")) == nullptr; });
    form.show();
    QVERIFY(runSteps(steps));
    QVERIFY2(steps.failure().isEmpty(), qPrintable(steps.failure()));
    QCOMPARE(form.run().state(), RunState::kIdle);
}

void Boxes::noBoxIsLostToAMinimise_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("About box") << QStringLiteral("关于...") << QString();
    QTest::newRow("prompt") << QStringLiteral("提示") << QStringLiteral("请选择打字类型");
    QTest::newRow("failure") << QStringLiteral("失败") << QStringLiteral("打开字库失败！");
}

// The manager offers no maximise (the hints and its allowed actions say so);
// a minimise it carries out all the same (openbox offers one to every box)
// must not take the box off the screen.
void Boxes::noBoxIsLostToAMinimise() {
    QFETCH(QString, title);
    QFETCH(QString, text);
    std::unique_ptr<TForm2> about;
    QWidget* box = nullptr;
    if (text.isEmpty()) {
        about = std::make_unique<TForm2>(*windows_);
        about->show();
        box = about.get();
    } else {
        QTimer::singleShot(0, [this, text, title] {
            MessageBoxNotifier(windows_).show(text, title, Notifier::Icon::kInformation);
        });
    }
    QString offered;
    Steps steps;
    steps
        .wait(
            QStringLiteral("the box opens"),
            [&] {
                if (box == nullptr) box = OpenBox(title);
                return Shown(box) &&
                       !XDriver::property(box->winId(), "_NET_WM_ALLOWED_ACTIONS").isEmpty();
            },
            10000)
        .why([&] { return State(box); })
        .act(QStringLiteral("no maximise offered"),
             [&] {
                 offered = XDriver::property(box->winId(), "_NET_WM_ALLOWED_ACTIONS");
                 return !offered.contains(QStringLiteral("MAXIMIZE"));
             })
        .act(QStringLiteral("hints: the close box and the system menu, no minimise or maximise"),
             [&] {
                 const QList<unsigned> m = MotifHints(box);
                 offered = XDriver::property(box->winId(), "_MOTIF_WM_HINTS");
                 // flags: functions and decorations; functions: no "all", no
                 // minimise (8), maximise (16), with close (32); decorations:
                 // no "all", no minimise (32), maximise (64), with the menu (16).
                 return m.size() >= 3 && (m[0] & 3) == 3 && !(m[1] & (1 | 8 | 16)) && (m[1] & 32) &&
                        !(m[2] & (1 | 32 | 64)) && (m[2] & 16);
             })
        .run(
            QStringLiteral("a minimise asked of the manager"), QStringLiteral("xdotool"),
            [&] {
                return QStringList{QStringLiteral("windowminimize"), QString::number(box->winId())};
            })
        // The manager handles requests in turn: once it has handled a later
        // one, it has handled the minimise.
        .run(QStringLiteral("a later request"), QStringLiteral("wmctrl"),
             [&] {
                 return QStringList{QStringLiteral("-i"), QStringLiteral("-r"),
                                    QString::number(box->winId()), QStringLiteral("-b"),
                                    QStringLiteral("add,above")};
             })
        .wait(QStringLiteral("the later request handled"),
              [&] {
                  return XDriver::property(box->winId(), "_NET_WM_STATE")
                      .contains(QStringLiteral("_NET_WM_STATE_ABOVE"));
              })
        .wait(QStringLiteral("the box on the screen"), [&] { return Shown(box); })
        .why([&] { return State(box); })
        .act(QStringLiteral("closed"), [&] { return box->close(); });
    QVERIFY(runSteps(steps));
    QVERIFY2(steps.failure().isEmpty(), qPrintable(steps.failure() + QLatin1Char(' ') + offered));
}

// "失败" over "打开字库失败！": a box as narrow as its text leaves the title bar
// no room, and the manager elides the caption. Its title bar must carry as
// much ink as that of a wide window with the same caption and buttons.
void Boxes::theFailureBoxShowsItsCaption() {
    QDialog wide;
    wide.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint);
    wide.setWindowTitle(QStringLiteral("失败"));
    wide.setFixedSize(400, 100);
    int wideInk = 0, boxInk = 0, boxWidth = 0;
    QMessageBox* box = nullptr;
    const QString shotPath = QStringLiteral(E2E_ARTEFACT_DIR "/boxes-02-failure-caption.png");
    const auto shoot = [&shotPath] {
        return QStringList{QStringLiteral("-window"), QStringLiteral("root"), shotPath};
    };
    Steps steps;
    steps.act(QStringLiteral("a wide window titled 失败"), [&] { return wide.show(), true; })
        .wait(QStringLiteral("the wide window active"),
              [&] { return Shown(&wide) && wide.isActiveWindow(); })
        .run(QStringLiteral("a screenshot"), QStringLiteral("import"), shoot)
        .act(QStringLiteral("its title bar's ink"),
             [&] {
                 wideInk = TitleInkColumns(QImage(shotPath), &wide);
                 wide.hide();
                 QTimer::singleShot(0, [this] {
                     MessageBoxNotifier(windows_).show(QStringLiteral("打开字库失败！"),
                                                       QStringLiteral("失败"),
                                                       Notifier::Icon::kNone);
                 });
                 return wideInk > 0;
             })
        .wait(QStringLiteral("the failure box active"),
              [&] {
                  box = OpenBox(QStringLiteral("失败"));
                  return Shown(box) && box->isActiveWindow();
              })
        .why([&] { return State(box); })
        .run(QStringLiteral("a screenshot"), QStringLiteral("import"), shoot)
        .act(QStringLiteral("its title bar's ink"), [&] {
            boxInk = TitleInkColumns(QImage(shotPath), box);
            boxWidth = box->width();  // the box is gone once its loop has ended
            return true;
        });
    QVERIFY(runSteps(steps));
    QVERIFY2(steps.failure().isEmpty(), qPrintable(steps.failure()));
    QVERIFY2(boxInk >= wideInk - 2,
             qPrintable(QStringLiteral("the box's title bar has ink in %1 columns, a wide "
                                       "window's in %2; the box is %3 pixels wide")
                            .arg(boxInk)
                            .arg(wideInk)
                            .arg(boxWidth)));
}

// Start with nothing selected: the prompt's one button reads 确定, as the
// About box's does, and a click on it closes the box.
void Boxes::thePromptsButtonReadsChinese() {
    test::Harness harness(
        test::BuiltFolder(),
        {nullptr, nullptr, std::make_shared<MessageBoxNotifier>(windows_), nullptr, windows_});
    TForm1& form = *harness.form;
    QWidget* start = form.control("Button1");
    QMessageBox* prompt = nullptr;
    QString caption;
    Steps steps;
    steps.wait(
        QStringLiteral("the main window shown"), [&] { return Shown(&form); }, 20000);
    click(steps, QStringLiteral("Start"),
          [&] { return start->mapToGlobal(start->rect().center()); });
    steps
        .wait(QStringLiteral("the prompt opens"),
              [&] { return Shown(prompt = OpenBox(QStringLiteral("提示"))); })
        .why([&] { return State(prompt); })
        .act(QStringLiteral("its one button reads 确定"),
             [&] {
                 const QList<QAbstractButton*> buttons = prompt->buttons();
                 caption =
                     buttons.size() == 1 ? buttons[0]->text() : QString::number(buttons.size());
                 return caption == QStringLiteral("确定");
             })
        .why([&] { return QStringLiteral("the button reads \"%1\"").arg(caption); })
        .run(QStringLiteral("a screenshot"), QStringLiteral("import"), [] {
            return QStringList{QStringLiteral("-window"), QStringLiteral("root"),
                               QStringLiteral(E2E_ARTEFACT_DIR "/boxes-03-prompt-button.png")};
        });
    click(steps, QStringLiteral("a click on 确定"), [&] {
        QWidget* ok = prompt->button(QMessageBox::Ok);
        return ok->mapToGlobal(ok->rect().center());
    });
    steps.wait(QStringLiteral("the prompt closed"),
               [] { return OpenBox(QStringLiteral("提示")) == nullptr; });
    form.show();
    QVERIFY(runSteps(steps));
    QVERIFY2(steps.failure().isEmpty(), qPrintable(steps.failure()));
}

QTEST_MAIN(Boxes)
#include "tst_boxes.moc"
