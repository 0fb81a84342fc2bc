// Whole practice runs through clicks and keys, with ticks driven by hand.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "practice/runmath.h"
#include "testplatform.h"

using namespace tyvarel;
using namespace tyvarel::test;

namespace {

void Click(TForm1& f, const char* button) { QTest::mouseClick(f.control(button), Qt::LeftButton); }

QString Text(TForm1& f, const char* label) {
    return qobject_cast<QLabel*>(f.control(label))->text();
}
QString Caption(TForm1& f, const char* button) {
    return qobject_cast<QPushButton*>(f.control(button))->text();
}

}  // namespace

class TestRun : public QObject {
    Q_OBJECT
private slots:
    void pureComputations() {
        QCOMPARE(ClockText(5), QByteArray("0:0:5"));
        QCOMPARE(ClockText(65), QByteArray("0:1:5"));
        QCOMPARE(ClockText(3600), QByteArray("1:0:0"));
        QCOMPARE(ClockText(18000), QByteArray("5:0:0"));
        QCOMPARE(Speed(45, 60), 45);
        QCOMPARE(Speed(3, 8), 22);  // 22.5 goes to the even neighbour
        QCOMPARE(Speed(1, 8), 8);   // 7.5 likewise
        QCOMPARE(Speed(5, 8), 38);  // 37.5
        QCOMPARE(Speed(0, 60), 0);
        QCOMPARE(Speed(7, 0), 0);   // ended before the first tick
        QCOMPARE(Speed(1, 3), 20);  // an inexact quotient
        QCOMPARE(TimeLimitSeconds(0), 60);
        QCOMPARE(TimeLimitSeconds(7), 18000);
        QCOMPARE(FromGbk(SummaryText(0, 45)), QStringLiteral("大写字母练习：速度：45字/分"));
        QCOMPARE(FromGbk(SummaryText(7, 0)), QStringLiteral("五笔汉字练习：速度：0字/分"));
    }

    // Every mode's summary as the learner reads it, written out: the table's
    // prefixes and units are checked against the texts themselves.
    void summaryOfEveryMode_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("summary");
        QTest::newRow("英文(大)") << 0 << QStringLiteral("大写字母练习：速度：12字/分");
        QTest::newRow("英文(小)") << 1 << QStringLiteral("小写字母练习：速度：12字/分");
        QTest::newRow("数字练习") << 2 << QStringLiteral("数字练习：速度：12字/分");
        QTest::newRow("拼音训练") << 3 << QStringLiteral("拼音练习：速度：12字/分");
        QTest::newRow("字根练习") << 4 << QStringLiteral("字根练习：速度：12字/分");
        QTest::newRow("一级简码") << 5 << QStringLiteral("一级简码练习：速度：12字/分");
        QTest::newRow("二级简码") << 6 << QStringLiteral("二级简码练习：速度：12字/分");
        QTest::newRow("五笔常用") << 7 << QStringLiteral("五笔汉字练习：速度：12字/分");
    }
    void summaryOfEveryMode() {
        QFETCH(int, mode);
        QFETCH(QString, summary);
        QCOMPARE(FromGbk(SummaryText(mode, 12)), summary);
    }

    void startAsksForModeFirstThenTime() {
        ProgramFolder folder;
        Harness h(folder);
        Click(*h.form, "Button1");
        Select(*h.form, -1, 2);
        Click(*h.form, "Button1");
        Select(*h.form, 1, -1);
        QTRY_COMPARE(int(h.notifier->shown.size()), 2);
        QCOMPARE(h.notifier->shown[0].text, QStringLiteral("请选择打字类型"));
        QCOMPARE(h.notifier->shown[1].text, QStringLiteral("请选择打字类型"));
        QCOMPARE(h.notifier->shown[0].caption, QStringLiteral("提示"));
        QCOMPARE(h.notifier->shown[0].icon, Notifier::Icon::kInformation);
        ProgramFolder folder2;
        Harness h2(folder2);
        Select(*h2.form, 3, -1);
        Click(*h2.form, "Button1");
        QTRY_COMPARE(int(h2.notifier->shown.size()), 1);
        QCOMPARE(h2.notifier->shown.at(0).text, QStringLiteral("请选择测试时间"));
        QCOMPARE(h2.form->run().state(), RunState::kIdle);
        QVERIFY(h2.form->control("RadioGroup1")->isVisibleTo(h2.form.get()));
    }

    void timeLimitEndsTheRunOnItsTick_data() {
        QTest::addColumn<int>("time");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("clock");
        QTest::newRow("1 minute") << 0 << 60 << "0:1:0";
        QTest::newRow("5 hours") << 7 << 18000 << "5:0:0";
    }
    void timeLimitEndsTheRunOnItsTick() {
        QFETCH(int, time);
        QFETCH(int, seconds);
        QFETCH(QString, clock);
        ProgramFolder folder;
        Harness h(folder);
        TForm1& f = *h.form;
        Select(f, 0, time);
        Click(f, "Button1");
        QCOMPARE(f.run().state(), RunState::kRunning);
        for (int i = 0; i < 45; ++i) f.run().letterHit();
        for (int i = 1; i < seconds; ++i) f.Timer1Timer();
        QCOMPARE(f.run().state(), RunState::kRunning);
        f.Timer1Timer();
        QCOMPARE(Text(f, "Label7"), clock);
        QCOMPARE(f.run().state(), RunState::kIdle);
        const qint64 speed = Speed(45, seconds);
        QCOMPARE(Text(f, "Label6"), QStringLiteral("大写字母练习：速度：%1字/分").arg(speed));
        QVERIFY(!f.timer1().isActive());
        QVERIFY(!f.keyPreview());
        for (int slot = 1; slot <= 4; ++slot) QCOMPARE(f.slotText(slot), G("完"));
        QVERIFY(!f.control("Button2")->isEnabled());
        QVERIFY(f.control("RadioGroup1")->isVisibleTo(&f));
        QCOMPARE(f.selectedMode(), 0);  // selections survive the run
        QCOMPARE(h.sound->calls.mid(2),
                 QStringList({"stop", "open Test0.mp3", "play", "stop", "open Test1.mp3", "play"}));
    }

    void speedsOfShortRuns_data() {
        QTest::addColumn<int>("hits");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("speed");
        QTest::newRow("3 in 8 s") << 3 << 8 << 22;
        QTest::newRow("1 in 8 s") << 1 << 8 << 8;
        QTest::newRow("none") << 0 << 10 << 0;
        QTest::newRow("before the first tick") << 4 << 0 << 0;
    }
    void speedsOfShortRuns() {
        QFETCH(int, hits);
        QFETCH(int, ticks);
        QFETCH(int, speed);
        ProgramFolder folder;
        Harness h(folder);
        TForm1& f = *h.form;
        Select(f, 5, 1);
        Click(f, "Button1");
        for (int i = 0; i < hits; ++i) f.run().codeHit();
        for (int i = 0; i < ticks; ++i) f.Timer1Timer();
        Click(f, "Button2");
        QCOMPARE(Text(f, "Label6"), QStringLiteral("一级简码练习：速度：%1字/分").arg(speed));
    }

    void endWhilePausedUsesTheSecondsBeforeThePause() {
        ProgramFolder folder;
        Harness h(folder);
        TForm1& f = *h.form;
        Select(f, 2, 0);
        Click(f, "Button1");
        for (int i = 0; i < 3; ++i) f.run().letterHit();
        for (int i = 0; i < 8; ++i) f.Timer1Timer();
        Click(f, "Button1");
        QCOMPARE(f.run().state(), RunState::kPaused);
        QCOMPARE(qobject_cast<QPushButton*>(f.control("Button1"))->text(), QStringLiteral("继续"));
        Click(f, "Button2");
        QCOMPARE(Text(f, "Label6"), QStringLiteral("数字练习：速度：22字/分"));
        QCOMPARE(f.run().state(), RunState::kIdle);
        QVERIFY(f.entryEnabled());
    }

    void pauseAndContinue_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("letters") << 0;
        QTest::newRow("codes") << 7;
    }
    void pauseAndContinue() {
        QFETCH(int, mode);
        ProgramFolder folder;
        Harness h(folder);
        TForm1& f = *h.form;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        Select(f, mode, 0);
        Click(f, "Button1");
        Click(f, "Button1");
        QVERIFY(!f.timer1().isActive());
        QVERIFY(!f.keyPreview());
        QVERIFY(!f.entryEnabled());
        const int musicCalls = h.sound->calls.size();
        Click(f, "Button1");
        QCOMPARE(f.run().state(), RunState::kRunning);
        QVERIFY(f.timer1().isActive());
        QVERIFY(f.entryEnabled());
        QCOMPARE(f.keyPreview(), mode <= 2);
        QCOMPARE(f.control("Edit1")->hasFocus(), mode >= 3);
        QCOMPARE(h.sound->calls.size(), musicCalls);  // the music goes on through a pause
    }

    void startFillsTheSlotsOfItsMode() {
        ProgramFolder folder;
        Harness h(folder);
        TForm1& f = *h.form;
        h.random->queue = {0, 1, 2, 3};
        Select(f, 5, 0);
        Click(f, "Button1");
        QCOMPARE(std::vector<int>(h.random->draws.begin(), h.random->draws.end()),
                 std::vector<int>({25, 25, 25, 25}));
        for (int slot = 1; slot <= 4; ++slot) {
            QCOMPARE(f.slotText(slot), f.slotArrays()[kModeWb1][slot].hanzi);
            QVERIFY(!f.slotArrays()[kModeWb1][slot].codes[1].isEmpty());
        }
        QCOMPARE(f.slotArrays()[kModeWb1][1].hanzi, G("一"));  // key G, first in key order
        QVERIFY(f.control("Button2")->isEnabled());
        QVERIFY(!f.control("RadioGroup1")->isVisibleTo(&f));
    }

    void startAfterARunClearsButKeepsTheOldClock() {
        ProgramFolder folder;
        Harness h(folder);
        TForm1& f = *h.form;
        Select(f, 6, 0);
        Click(f, "Button1");
        f.Timer1Timer();
        f.hints().showHint(112);
        QVERIFY(!Text(f, "Label5").isEmpty());
        Click(f, "Button2");
        f.setHintText(G("x"));
        f.showPicture(QImage(10, 10, QImage::Format_RGB32));
        Click(f, "Button1");
        QVERIFY(Text(f, "Label5").isEmpty());
        QVERIFY(Text(f, "Label6").isEmpty());
        QVERIFY(qobject_cast<QLabel*>(f.control("Image1"))->pixmap().isNull());
        QCOMPARE(Text(f, "Label7"), QStringLiteral("0:0:1"));
        f.Timer1Timer();
        QCOMPARE(Text(f, "Label7"), QStringLiteral("0:0:1"));
    }

    void failingMusicNeverSkipsTheRunsSteps() {
        ProgramFolder folder;
        folder.remove("Test0.mp3");
        folder.remove("Test1.mp3");
        Harness h(folder);
        TForm1& f = *h.form;
        QTRY_COMPARE(int(h.notifier->shown.size()), 1);  // reported once, at start-up
        QCOMPARE(h.notifier->shown[0].icon, Notifier::Icon::kError);
        Select(f, 4, 0);
        Click(f, "Button1");
        QCOMPARE(f.run().state(), RunState::kRunning);
        QVERIFY(!f.slotArrays()[kModeWbzg][4].hanzi.isEmpty());
        for (int i = 0; i < 60; ++i) f.Timer1Timer();
        QCOMPARE(f.run().state(), RunState::kIdle);
        QCOMPARE(Text(f, "Label6"), QStringLiteral("字根练习：速度：0字/分"));
        for (int i = 0; i < 5; ++i) f.Timer2Timer();  // the loop does nothing with no file open
        QCoreApplication::processEvents();
        QCOMPARE(int(h.notifier->shown.size()), 1);
        QVERIFY(!h.sound->calls.contains("play"));
    }

    // A box opens only after the handler that raised it has done its own
    // steps; while it is open (its own loop), the run goes on around it.
    void musicFailureAtStartOpensOnAFullyStartedRun_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("letters") << 1;
        QTest::newRow("codes") << 3;
    }
    void musicFailureAtStartOpensOnAFullyStartedRun() {
        QFETCH(int, mode);
        ProgramFolder folder;
        folder.remove("Test0.mp3");
        Harness h(folder);
        TForm1& f = *h.form;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        Select(f, mode, 0);
        struct Seen {
            QString button1;
            bool button2 = false, selectors = true, clock = false, preview = false,
                 entryFocus = false;
            QByteArray slot1;
        } seen;
        h.notifier->holdMs = 300;
        h.notifier->whileOpen = [&] {
            seen = {Caption(f, "Button1"),
                    f.control("Button2")->isEnabled(),
                    f.control("RadioGroup1")->isVisible(),
                    f.timer1().isActive(),
                    f.keyPreview(),
                    f.control("Edit1")->hasFocus(),
                    f.slotText(1)};
            // The box stays open for the whole test time: the clock ends the run meanwhile.
            for (int i = 0; i < 60; ++i) f.Timer1Timer();
        };
        Click(f, "Button1");
        QCOMPARE(h.notifier->open, 0);  // not inside the click
        QTRY_COMPARE(int(h.notifier->shown.size()), 1);
        QTRY_COMPARE(h.notifier->open, 0);
        QCOMPARE(h.notifier->shown[0].icon, Notifier::Icon::kError);
        QCOMPARE(seen.button1, QStringLiteral("暂停"));
        QVERIFY(seen.button2 && !seen.selectors && seen.clock);
        if (mode < 3) {
            QVERIFY(seen.preview);
            QCOMPARE(seen.slot1, QByteArray("a"));
        } else {
            QVERIFY(seen.entryFocus);
            QCOMPARE(seen.slot1, f.slotArrays()[kModePy][1].hanzi);
            QVERIFY(!seen.slot1.isEmpty());
        }
        // The run that ended inside the box stays ended.
        QCOMPARE(f.run().state(), RunState::kIdle);
        QCOMPARE(Caption(f, "Button1"), QStringLiteral("开始"));
        QVERIFY(!f.timer1().isActive());
        QVERIFY(f.control("RadioGroup1")->isVisible());
        QCOMPARE(Text(f, "Label7"), QStringLiteral("0:1:0"));
        QCOMPARE(int(h.notifier->shown.size()), 1);
    }

    void musicFailureAtTheEndLeavesTheClockAtTheLimit() {
        ProgramFolder folder;
        Harness h(folder);
        TForm1& f = *h.form;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        folder.remove("Test1.mp3");  // gone after start-up: the end of the run fails
        Select(f, 0, 0);
        Click(f, "Button1");
        for (int i = 0; i < 30; ++i) f.run().letterHit();
        for (int i = 0; i < 59; ++i) f.Timer1Timer();
        // The box stays open for a few seconds of real time, the run clock's
        // 1000 ms ticks going on around it if it were still running.
        h.notifier->holdMs = 2600;
        f.Timer1Timer();
        QCOMPARE(f.run().state(), RunState::kIdle);
        QVERIFY(!f.timer1().isActive());
        QTRY_COMPARE(int(h.notifier->shown.size()), 1);
        QTRY_COMPARE(h.notifier->open, 0);
        QCOMPARE(f.run().values().elapsed, 60);
        QCOMPARE(Text(f, "Label7"), QStringLiteral("0:1:0"));
        QCOMPARE(Text(f, "Label6"), QStringLiteral("大写字母练习：速度：30字/分"));
        QCOMPARE(int(h.notifier->shown.size()), 1);
    }

    // Boxes open in the order they were raised, none inside its handler, and
    // none waits for another to be closed: the second opens over the first.
    void boxesOpenOverOneAnother() {
        ProgramFolder folder;
        folder.remove("Test0.mp3");
        Harness h(folder);
        TForm1& f = *h.form;
        Click(f, "Button1");  // no mode
        Select(f, 2, 1);
        Click(f, "Button1");  // the music fails
        QCOMPARE(int(h.notifier->shown.size()), 0);
        QCOMPARE(f.messageBoxes().pendingCount(), 2);
        int most = 0;
        h.notifier->holdMs = 300;
        h.notifier->whileOpen = [&] { most = std::max(most, h.notifier->open); };
        QTRY_COMPARE(int(h.notifier->shown.size()), 2);
        QTRY_COMPARE(h.notifier->open, 0);
        QCOMPARE(most, 2);  // the second opened while the first stood open
        QCOMPARE(h.notifier->shown[0].text, QStringLiteral("请选择打字类型"));
        QCOMPARE(h.notifier->shown[1].icon, Notifier::Icon::kError);
    }

    void clocksTickEverySecond() {
        ProgramFolder folder;
        Harness h(folder);
        QCOMPARE(h.form->timer1().interval(), 1000);
        QCOMPARE(h.form->timer2().interval(), 1000);
        QVERIFY(h.form->timer2().isActive() && !h.form->timer1().isActive());
    }
};

QTEST_MAIN(TestRun)
#include "tst_run.moc"
