// A short run of 一级简码 played with real X keys, then 练习记录 opened from
// the help menu and read back as a screen reader reads it: the run's figures,
// the plot's description and the item answered, over the accessibility bus.
//
// Runs inside tests/e2e/xsession.sh with TYVAREL_ATSPI=1 under openbox; the
// client is a process of its own (tests/e2e/atspi.h). The record lives in a
// data folder of the test's own.
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "atspi.h"
#include "extras/progresswindow.h"
#include "progress/recorder.h"
#include "testplatform.h"
#include "windowsystem/nativewindowsystem.h"
#include "xdriver.h"

using namespace tyvarel;
using tyvarel::e2e::Accessible;
using tyvarel::e2e::AtSpi;
using tyvarel::e2e::XDriver;

class RecordWindow : public QObject {
    Q_OBJECT
private slots:
    void runReadBackFromTheRecordWindow();
};

namespace {

const Accessible* Find(const QList<Accessible>& tree, const QString& role,
                       const std::function<bool(const Accessible&)>& match) {
    for (const Accessible& a : tree)
        if (a.role == role && match(a)) return &a;
    return nullptr;
}

}  // namespace

// The client's whole listing only when a check fails: each listing is a walk
// over the bus.
#define VERIFY_SEEN(condition, what)                                                            \
    do {                                                                                        \
        if (!(condition)) QFAIL(qPrintable(QString(what) + QLatin1Char('\n') + client.dump())); \
    } while (false)

void RecordWindow::runReadBackFromTheRecordWindow() {
    QVERIFY2(qgetenv("QT_QPA_PLATFORM") == "xcb", "run inside tests/e2e/xsession.sh");
    QVERIFY2(qgetenv("TYVAREL_ATSPI") == "1", "run with TYVAREL_ATSPI=1");
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    XDriver x(QStringLiteral(E2E_ARTEFACT_DIR));
    AtSpi client(x);
    auto sound = std::make_shared<test::CountingSound>();
    ProgressServices progress;
    progress.recorder = std::make_shared<ProgressRecorder>(ProgressStore::defaultPath());
    test::Harness harness(test::BuiltFolder(),
                          {sound, sound, nullptr, std::make_shared<ClockRandomDraw>(),
                           MakeNativeWindowSystem(), progress});
    TForm1& form = *harness.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(x.focus(&form));

    // 一级简码, 1分钟, Start, by the pointer.
    QVERIFY(x.click(form.findChild<QWidget*>(QStringLiteral("RadioGroup1_5"))));
    QVERIFY(x.click(form.findChild<QWidget*>(QStringLiteral("RadioGroup2_0"))));
    QVERIFY(
        QTest::qWaitFor([&] { return form.selectedMode() == 5 && form.selectedTestTime() == 0; }));
    QVERIFY(x.click(form.control("Button1")));
    QVERIFY(QTest::qWaitFor([&] { return form.run().state() == RunState::kRunning; }));
    // Three answers typed as a learner types them; before the second a wrong
    // code that begins with its key.
    QStringList answered;
    QString mistyped;
    for (int slot = 1; slot <= 3; ++slot) {
        const QString item = FromGbk(form.slotText(slot));
        const QString code =
            QString::fromLatin1(form.slotArrays()[kModeWb1][slot].codes[1]).toLower();
        if (slot == 2) {
            mistyped = item;
            QVERIFY(x.type(code + code + QLatin1Char(' ')));
            QVERIFY(x.key(QStringLiteral("BackSpace")));
        }
        const int hits = form.run().values().codeHits;
        QVERIFY(x.type(code + QLatin1Char(' ')));
        QVERIFY2(QTest::qWaitFor([&] { return form.run().values().codeHits == hits + 1; }),
                 qPrintable(item + code));
        answered << item;
    }
    QVERIFY(QTest::qWaitFor([&] { return form.run().values().elapsed >= 2; }, 5000));
    QVERIFY(x.click(form.control("Button2")));
    QVERIFY(QTest::qWaitFor([&] { return form.run().state() == RunState::kIdle; }));
    const QString summary = qobject_cast<QLabel*>(form.control("Label6"))->text();
    const QString speed = summary.mid(summary.lastIndexOf(QChar(u'：')) + 1).chopped(3);

    // 练习记录, the menu's last item, through the desktop.
    QMenu* menu = form.help().menu();
    QVERIFY(x.click(form.control("Button5")));
    QVERIFY(QTest::qWaitFor([&] { return menu->isVisible(); }));
    QAction* item = menu->actions().last();
    QCOMPARE(item->text(), QStringLiteral("练习记录"));
    QVERIFY(x.clickAtScreen(menu->mapToGlobal(menu->actionGeometry(item).center())));
    QVERIFY(QTest::qWaitFor([&] { return form.progress().window() != nullptr; }));
    ProgressWindow* window = form.progress().window();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    // What a screen reader finds there.
    const QString today = QStringLiteral("今天：1 次，最快 %1 字/分").arg(speed);
    QList<Accessible> tree;
    const bool found = QTest::qWaitFor(
        [&] {
            tree = client.tree();
            return Find(tree, QStringLiteral("label"),
                        [&](const Accessible& a) { return a.name.startsWith(today); });
        },
        15000);
    x.screenshot(QStringLiteral("record-window"));
    VERIFY_SEEN(found, today);
    VERIFY_SEEN(Find(tree, QStringLiteral("filler"),
                     [](const Accessible& a) { return a.name == QStringLiteral("练习记录"); }),
                QStringLiteral("练习记录"));
    const Accessible* plot = Find(tree, QStringLiteral("filler"), [](const Accessible& a) {
        return a.name == QStringLiteral("速度图");
    });
    VERIFY_SEEN(plot, QStringLiteral("速度图"));
    QVERIFY2(plot->description.startsWith(QStringLiteral("共 1 次练习")),
             qPrintable(plot->description));
    QVERIFY2(plot->description.contains(speed + QStringLiteral(" 字/分")),
             qPrintable(plot->description));
    // The list's cells, row by row: 字, 编码, 出现, 出错, 提示, 平均用时.
    QList<Accessible> cells;
    for (const Accessible& a : tree)
        if (a.role == QStringLiteral("table cell")) cells << a;
    for (const QString& character : answered) {
        int at = -1;
        for (int i = 0; i + 5 < cells.size(); i += 6)
            if (cells[i].name == character) at = i;
        VERIFY_SEEN(at >= 0, character);
        QCOMPARE(cells[at + 3].name,
                 character == mistyped ? QStringLiteral("1") : QStringLiteral("0"));
        QVERIFY2(cells[at + 5].name.endsWith(QStringLiteral(" 秒")),
                 qPrintable(cells[at + 5].name));
    }
    // The keyboard says what it shows (a longer code of the same first key
    // mistypes no key of 一级简码's one-key codes).
    const Accessible* keys = Find(tree, QStringLiteral("filler"), [](const Accessible& a) {
        return a.name == QStringLiteral("键盘");
    });
    VERIFY_SEEN(keys, QStringLiteral("键盘"));
    QCOMPARE(keys->description, QStringLiteral("还没有按错的键。"));
}

QTEST_MAIN(RecordWindow)
#include "tst_recordwindow.moc"
