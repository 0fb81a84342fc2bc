// The run controller and the letter drill against small fakes of their views:
// no window, no data files.
#include <QtTest>

#include <deque>
#include <vector>

#include "chardata/gbk.h"
#include "practice/letterdrill.h"
#include "practice/runcontroller.h"
#include "practice/views.h"

using namespace tyvarel;

namespace {

QString Text(const QByteArray& gbk) { return FromGbk(gbk); }

// What the run controller sees of the window, and every change it makes.
struct FakeRunView : RunView {
    int mode = -1;
    int testTime = -1;
    QByteArray caption = StartCaption();
    std::array<QByteArray, 5> cells;
    QByteArray hint = "old hint", summary = "old summary", clock, entry = "typed";
    bool button1 = true, button2 = false, selectors = true, clockRunning = false;
    bool keyPreview = false, entryEnabled = true, pictureCleared = false;
    int focused = 0, fronted = 0;
    std::vector<QString> messages;

    void setSlotText(int slot, const QByteArray& gbk) override { cells.at(slot) = gbk; }
    void setStartPauseCaption(const QByteArray& gbk) override { caption = gbk; }
    void setStartPauseEnabled(bool on) override { button1 = on; }
    void setEndEnabled(bool on) override { button2 = on; }
    void setSelectorsVisible(bool on) override { selectors = on; }
    int selectedMode() const override { return mode; }
    int selectedTestTime() const override { return testTime; }
    void setClockRunning(bool on) override { clockRunning = on; }
    void setClockText(const QByteArray& gbk) override { clock = gbk; }
    void setHintText(const QByteArray& gbk) override { hint = gbk; }
    void setSummaryText(const QByteArray& gbk) override { summary = gbk; }
    void clearPicture() override { pictureCleared = true; }
    void setKeyPreview(bool on) override { keyPreview = on; }
    void setEntryText(const QByteArray& gbk) override { entry = gbk; }
    void setEntryEnabled(bool on) override { entryEnabled = on; }
    void focusEntry() override { ++focused; }
    void bringToFront() override { ++fronted; }
    void showMessage(const QByteArray& text, const QByteArray& caption, MessageIcon icon) override {
        QCOMPARE(Text(caption), QStringLiteral("提示"));
        QCOMPARE(icon, MessageIcon::kInformation);
        messages.push_back(Text(text));
    }
};

struct Run {
    FakeRunView view;
    std::vector<QString> music;
    std::vector<std::pair<int, int>> fills;
    RunController run{view, [this](const QString& name) { music.push_back(name); },
                      [this](int mode, int slot) { fills.emplace_back(mode, slot); }};

    // Selects a mode and a time and clicks Start.
    void start(int mode, int time) {
        view.mode = mode;
        view.testTime = time;
        run.startOrPause();
    }
    void tick(int n) {
        for (int i = 0; i < n; ++i) run.tick();
    }
};

struct FakeLetterView : LetterView {
    int mode = 0;
    std::array<QByteArray, 5> cells{"", "A", "B", "C", "D"};
    QByteArray entry = "x";
    void setSlotText(int slot, const QByteArray& gbk) override { cells.at(slot) = gbk; }
    QByteArray slotText(int slot) const override { return cells.at(slot); }
    int selectedMode() const override { return mode; }
    void setEntryText(const QByteArray& gbk) override { entry = gbk; }
};

// Draws given in turn; the ranges asked for are kept.
struct ListedDraw : RandomDraw {
    std::deque<int> draws;
    std::vector<int> ranges;
    int draw(int n) override {
        ranges.push_back(n);
        const int d = draws.front();
        draws.pop_front();
        return d;
    }
};

}  // namespace

class TestRunLogic : public QObject {
    Q_OBJECT
private slots:
    // Start asks for the mode first, then for the time, and changes nothing else.
    void startAsksForModeThenTime_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("time");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing selected") << -1 << -1 << "请选择打字类型";
        QTest::newRow("time only") << -1 << 2 << "请选择打字类型";
        QTest::newRow("mode only") << 3 << -1 << "请选择测试时间";
    }
    void startAsksForModeThenTime() {
        QFETCH(int, mode);
        QFETCH(int, time);
        QFETCH(QString, message);
        Run r;
        r.start(mode, time);
        QCOMPARE(r.view.messages, std::vector<QString>{message});
        QCOMPARE(r.run.state(), RunState::kIdle);
        QVERIFY(!r.view.clockRunning);
        QVERIFY(r.view.selectors);
        QVERIFY(!r.view.button2);
        QCOMPARE(r.view.hint, QByteArray("old hint"));
        QVERIFY(r.music.empty());
        QVERIFY(r.fills.empty());
    }

    // A letter mode shows its first four characters and previews keys; a
    // code mode fills the slots from its table and focuses the entry box.
    void startSetsUpTheMode_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("first");
        QTest::newRow("upper case") << 0 << QByteArray("ABCD");
        QTest::newRow("lower case") << 1 << QByteArray("abcd");
        QTest::newRow("digits") << 2 << QByteArray("1234");
        QTest::newRow("pinyin") << 3 << QByteArray();
        QTest::newRow("full codes") << 7 << QByteArray();
    }
    void startSetsUpTheMode() {
        QFETCH(int, mode);
        QFETCH(QByteArray, first);
        Run r;
        r.start(mode, 0);
        QCOMPARE(r.run.state(), RunState::kRunning);
        QCOMPARE(r.music, std::vector<QString>{"Test0.mp3"});
        QVERIFY(r.view.clockRunning && r.view.button2 && !r.view.selectors);
        QVERIFY(r.view.hint.isEmpty() && r.view.summary.isEmpty() && r.view.pictureCleared);
        QCOMPARE(r.view.fronted, 1);
        if (!first.isEmpty()) {
            QVERIFY(r.view.keyPreview);
            QCOMPARE(r.view.focused, 0);
            QVERIFY(r.fills.empty());
            for (int slot = 1; slot <= 4; ++slot)
                QCOMPARE(r.view.cells[slot], first.mid(slot - 1, 1));
        } else {
            QVERIFY(!r.view.keyPreview);
            QCOMPARE(r.view.focused, 1);
            const std::vector<std::pair<int, int>> all{{mode, 1}, {mode, 2}, {mode, 3}, {mode, 4}};
            QCOMPARE(r.fills, all);
        }
    }

    // The run ends on the tick that reaches the limit, by the hits of its
    // kind; the end by the clock leaves the window where it is.
    void limitEndsTheRunWithItsSpeed_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("summary");
        QTest::newRow("letters count letter hits") << 1 << "小写字母练习：速度：12字/分";
        QTest::newRow("codes count code hits") << 5 << "一级简码练习：速度：30字/分";
    }
    void limitEndsTheRunWithItsSpeed() {
        QFETCH(int, mode);
        QFETCH(QString, summary);
        Run r;
        r.start(mode, 0);  // one minute
        for (int i = 0; i < 12; ++i) r.run.letterHit();
        for (int i = 0; i < 30; ++i) r.run.codeHit();
        r.tick(59);
        QCOMPARE(r.run.state(), RunState::kRunning);
        QCOMPARE(Text(r.view.clock), QStringLiteral("0:0:59"));
        r.tick(1);
        QCOMPARE(Text(r.view.clock), QStringLiteral("0:1:0"));
        QCOMPARE(r.run.state(), RunState::kIdle);
        QCOMPARE(Text(r.view.summary), summary);
        QCOMPARE(r.music, (std::vector<QString>{"Test0.mp3", "Test1.mp3"}));
        QCOMPARE(r.view.fronted, 1);  // only Start's
        QVERIFY(!r.view.clockRunning && !r.view.button2 && r.view.selectors);
        QVERIFY(r.view.entryEnabled && r.view.entry.isEmpty() && !r.view.keyPreview);
        for (int slot = 1; slot <= 4; ++slot)
            QCOMPARE(Text(r.view.cells[slot]), QStringLiteral("完"));
    }

    // Pause keeps the mode it was in: Continue restores its key routing even
    // when the selection changed meanwhile, and the paused seconds do not count.
    void continueRestoresThePausedMode_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("preview");
        QTest::newRow("digits") << 2 << true;
        QTest::newRow("radicals") << 4 << false;
    }
    void continueRestoresThePausedMode() {
        QFETCH(int, mode);
        QFETCH(bool, preview);
        Run r;
        r.start(mode, 0);
        r.tick(10);
        r.run.startOrPause();
        QCOMPARE(r.run.state(), RunState::kPaused);
        QVERIFY(!r.view.clockRunning && !r.view.keyPreview && !r.view.entryEnabled);
        const int focusedBefore = r.view.focused;
        r.view.mode = preview ? 6 : 1;  // the other kind
        r.run.startOrPause();
        QCOMPARE(r.run.state(), RunState::kRunning);
        QVERIFY(r.view.clockRunning && r.view.entryEnabled);
        QCOMPARE(r.view.keyPreview, preview);
        QCOMPARE(r.view.focused, focusedBefore + (preview ? 0 : 1));
        QCOMPARE(r.run.values().elapsed, 10);
    }

    // The run's state is the controller's; the start-or-pause button's
    // caption shows it at every step, also after a Start that was refused.
    void captionShowsTheState() {
        Run r;
        const auto shows = [&r](RunState state, const QByteArray& caption) {
            return r.run.state() == state && r.view.caption == caption;
        };
        QVERIFY(shows(RunState::kIdle, StartCaption()));
        r.start(-1, 0);
        QVERIFY(shows(RunState::kIdle, StartCaption()));
        r.start(5, 0);
        QVERIFY(shows(RunState::kRunning, PauseCaption()));
        r.run.startOrPause();
        QVERIFY(shows(RunState::kPaused, ContinueCaption()));
        r.run.startOrPause();
        QVERIFY(shows(RunState::kRunning, PauseCaption()));
        r.run.end();
        QVERIFY(shows(RunState::kIdle, StartCaption()));
        r.start(0, 0);
        r.tick(60);  // the minute's limit ends the run
        QVERIFY(shows(RunState::kIdle, StartCaption()));
        r.run.startOrPause();
        QVERIFY(shows(RunState::kRunning, PauseCaption()));
    }

    void endButtonBringsTheWindowToFront() {
        Run r;
        r.start(0, 1);
        r.run.end();
        QCOMPARE(r.view.fronted, 2);
        QCOMPARE(r.run.state(), RunState::kIdle);
        QCOMPARE(Text(r.view.summary), QStringLiteral("大写字母练习：速度：0字/分"));
    }

    // A typed character replaces every slot that shows it, with a fresh one
    // that is never the character typed; other modes are left alone.
    void letterDrill_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("shown");  // slots 1..4
        QTest::addColumn<char>("typed");
        QTest::addColumn<QList<int>>("draws");
        QTest::addColumn<char>("passed");  // the key the focused control then gets
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<int>("hits");
        using L = QList<int>;
        QTest::newRow("upper case folds")
            << 0 << QByteArray("ABCD") << 'b' << L{7} << 'B' << QByteArray("AHCD") << 1;
        QTest::newRow("lower case folds")
            << 1 << QByteArray("abcd") << 'A' << L{25} << 'a' << QByteArray("zbcd") << 1;
        QTest::newRow("draw of the typed one moves on")
            << 2 << QByteArray("1234") << '2' << L{2} << '2' << QByteArray("1334") << 1;
        QTest::newRow("last wraps by slot")
            << 0 << QByteArray("ZBZZ") << 'Z' << L{25} << 'Z' << QByteArray("ABZZ") << 1;
        QTest::newRow("slots 3 and 4 together")
            << 0 << QByteArray("ABZZ") << 'Z' << L{25, 25} << 'Z' << QByteArray("ABCC") << 2;
        QTest::newRow("no match") << 0 << QByteArray("ABCD") << 'q' << L{} << 'Q'
                                  << QByteArray("ABCD") << 0;
        QTest::newRow("code mode")
            << 3 << QByteArray("ABCD") << 'a' << L{} << 'a' << QByteArray("ABCD") << 0;
        QTest::newRow("nothing selected")
            << -1 << QByteArray("ABCD") << 'A' << L{} << 'A' << QByteArray("ABCD") << 0;
    }
    void letterDrill() {
        QFETCH(int, mode);
        QFETCH(QByteArray, shown);
        QFETCH(char, typed);
        QFETCH(QList<int>, draws);
        QFETCH(char, passed);
        QFETCH(QByteArray, after);
        QFETCH(int, hits);
        FakeLetterView view;
        view.mode = mode;
        for (int slot = 1; slot <= 4; ++slot) view.cells[slot] = shown.mid(slot - 1, 1);
        ListedDraw random;
        random.draws.assign(draws.begin(), draws.end());
        int sounds = 0, counted = 0;
        LetterDrill drill(
            view, random, [&] { ++sounds; }, [&] { ++counted; });
        char key = typed;
        drill.onKey(key);
        QCOMPARE(key, passed);
        QByteArray now;
        for (int slot = 1; slot <= 4; ++slot) now += view.cells[slot];
        QCOMPARE(now, after);
        QCOMPARE(counted, hits);
        QCOMPARE(sounds, hits);
        QCOMPARE(view.entry.isEmpty(), hits > 0);
        QVERIFY(random.draws.empty());
        for (int n : random.ranges) QCOMPARE(n, mode == 2 ? 10 : 26);
    }
};

QTEST_GUILESS_MAIN(TestRunLogic)
#include "tst_runlogic.moc"
