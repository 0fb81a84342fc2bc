// What RunCapture makes of a run from the hooks alone: which slot a wrong
// code belongs to among every code of the four items, the practice time with
// the pauses left out, and nothing kept outside a run.
#include <QtTest>

#include "practice/runcapture.h"

using namespace tyvarel;

namespace {

// The slots of 五笔常用 holding these codes (up to four an item), and a clock.
struct Slots {
    explicit Slots(const QList<QByteArrayList>& codes) {
        for (int slot = 1; slot <= codes.size(); ++slot) {
            kytcharset& item = items[kModeWb][slot];
            item.hanzi = QByteArray("\xb0\xa1");  // 啊
            for (int c = 0; c < codes[slot - 1].size(); ++c) item.codes[c + 1] = codes[slot - 1][c];
        }
    }
    SlotArrays items;
    std::int64_t now = 0;
    RunCapture capture{items, [this] { return now; }, [] { return std::int64_t{1700000000000}; }};
};

}  // namespace

class TestRunCapture : public QObject {
    Q_OBJECT
private slots:
    void wrongCodeGoesToTheLongestSharedPrefix_data() {
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<int>("slot");  // 0: none
        QTest::newRow("first code") << QByteArray("AAZ") << 1;
        QTest::newRow("a later code of the item") << QByteArray("TGHX") << 3;
        QTest::newRow("longer share wins") << QByteArray("WQK") << 2;
        QTest::newRow("a tie: the first slot") << QByteArray("BX") << 1;
        QTest::newRow("no share") << QByteArray("ZZ") << 0;
        QTest::newRow("backspace alone is no code") << QByteArray("\b") << -1;
    }
    void wrongCodeGoesToTheLongestSharedPrefix() {
        QFETCH(QByteArray, code);
        QFETCH(int, slot);
        Slots s({{"AAAA", "B"}, {"WQKA", "BB"}, {"TGH", "TGHA", "Y"}, {"WQ"}});
        s.capture.started(kModeWb, 60, false);
        for (int i = 1; i <= 4; ++i) s.capture.drawn(i, i);
        s.capture.committedWrong(code);
        const RunRecord run = s.capture.finish(RunEnding::kEndButton, 1, 0, 0);
        QCOMPARE(run.items.size(), std::size_t{4});
        for (const ItemRecord& item : run.items)
            QCOMPARE(item.wrongCodes,
                     item.slot == slot ? QStringList{QString::fromLatin1(code)} : QStringList());
        QCOMPARE(run.unattributedWrongCodes,
                 slot == 0 ? QStringList{QString::fromLatin1(code)} : QStringList());
    }

    void answerTimeLeavesThePausesOut() {
        Slots s({{"AAAA"}, {"BBBB"}, {"CCCC"}, {"DDDD"}});
        int hooked = -1;
        s.capture.setAnsweredHook([&](int record, std::int32_t ms, int hints, int wrong) {
            hooked = record;
            QCOMPARE(ms, 500);
            QCOMPARE(hints, 2);
            QCOMPARE(wrong, 1);
        });
        s.capture.started(kModeWb, 60, true);
        for (int i = 1; i <= 4; ++i) s.capture.drawn(i, 10 + i);
        s.now = 200;
        s.capture.hinted(3);
        s.capture.hinted(3);
        s.capture.committedWrong("CCX");
        s.capture.paused();
        s.now = 90000;
        s.capture.resumed();
        s.now = 90300;
        s.capture.answered(3);
        s.capture.drawn(3, 7);
        const RunRecord run = s.capture.finish(RunEnding::kTimeUp, 60, 1, 1);
        QCOMPARE(hooked, 13);
        QCOMPARE(run.items.size(), std::size_t{5});
        QCOMPARE(run.items[2].answerMs, 500);
        QCOMPARE(run.items[4].slot, 3);
        QCOMPARE(run.items[4].answerMs, -1);  // still shown at the end
        QCOMPARE(run.startedMs, std::int64_t{1700000000000});
        QVERIFY(run.weakItemsRun);
        QCOMPARE(run.ending, RunEnding::kTimeUp);
    }

    // Before Start and after the end nothing is kept; a run starts afresh.
    void nothingOutsideARun() {
        Slots s({{"AAAA"}, {"BBBB"}, {"CCCC"}, {"DDDD"}});
        s.capture.drawn(1, 1);
        s.capture.hinted(1);
        s.capture.committedWrong("AAX");
        s.capture.missedKey('x', "ABCD");
        QVERIFY(!s.capture.inRun());
        s.capture.started(kModeWb, 60, false);
        s.capture.finish(RunEnding::kEndButton, 0, 0, 0);
        s.capture.committedWrong("AAX");
        s.capture.started(kModeWb, 60, false);
        const RunRecord run = s.capture.finish(RunEnding::kEndButton, 0, 0, 0);
        QVERIFY(run.items.empty());
        QVERIFY(run.unattributedWrongCodes.isEmpty());
        QVERIFY(run.missedKeys.empty());
    }
};

QTEST_GUILESS_MAIN(TestRunCapture)
#include "tst_runcapture.moc"
