// Whole one-minute runs in each code-entry mode, typing the real codes of the
// items on screen from the real tables: the summary shows what was typed.
#include <QLabel>
#include <QRadioButton>
#include <QtTest>

#include "testplatform.h"

using namespace tyvarel;
using namespace tyvarel::test;

namespace {

// The answer for slot `slot` as a learner types it, taking turns between the
// item's codes.
QByteArray Answer(const SlotArrays& s, int mode, int slot, int turn) {
    QList<QByteArray> codes;
    for (int c = 1; c <= 4; ++c) {
        if (!s[mode][slot].codes[c].isEmpty()) codes << s[mode][slot].codes[c];
    }
    return TypedAnswer(mode, codes[turn % codes.size()]);
}

}  // namespace

class TestFullRuns : public QObject {
    Q_OBJECT
private slots:
    void oneMinuteOfRealCodes_data() {
        QTest::addColumn<int>("mode");
        for (int mode = 0; mode < kModeCount; ++mode) {
            if (IsCodeMode(mode)) QTest::newRow(kModes[mode].label) << mode;
        }
    }
    void oneMinuteOfRealCodes() {
        QFETCH(int, mode);
        ProgramFolder folder;
        Platform p;
        const QString path = folder.path();
        p.programFolder = [path] { return path; };
        p.notifier = std::make_shared<RecordingNotifier>();
        auto sound = std::make_shared<RecordingSound>();
        p.music = sound;
        p.keySound = sound;
        p.shell = std::make_shared<RecordingShell>();
        p.random = std::make_shared<ClockRandomDraw>();
        p.windowSystem = std::make_shared<TestWindowSystem>();
        TForm1 f(p);
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        Select(f, mode, 0);
        QTest::mouseClick(f.control("Button1"), Qt::LeftButton);
        QWidget* box = f.control("Edit1");
        QVERIFY(box->hasFocus());
        int typed = 0;
        for (int second = 0; second < 60; ++second) {
            // A few answers a second, to any of the four slots; a wrong one now and then.
            for (int k = 0; k < 3; ++k) {
                const int slot = 1 + (second + k) % 4;
                QTest::keyClicks(box,
                                 QString::fromLatin1(Answer(f.slotArrays(), mode, slot, second)));
                ++typed;
                QVERIFY2(f.slotText(slot) == f.slotArrays().hanzi(mode, slot),
                         "the label shows the new item");
            }
            if (second % 10 == 0 && kModes[mode].commit != CommitRule::kEveryKey) {
                // A wrong answer leaves its space in the box; the learner deletes it.
                QTest::keyClicks(box, "zz ");  // no code begins with z
                QTest::keyClick(box, Qt::Key_Backspace);
                QVERIFY(f.entryText().isEmpty());
            }
            f.Timer1Timer();
        }
        QCOMPARE(f.run().state(), RunState::kIdle);
        QCOMPARE(f.run().values().codeHits, typed);
        QCOMPARE(qobject_cast<QLabel*>(f.control("Label6"))->text(),
                 QString::fromUtf8(kModes[mode].summaryPrefix) + QString::number(typed) +
                     QString::fromUtf8(kModes[mode].speedUnit));
    }
};

QTEST_MAIN(TestFullRuns)
#include "tst_fullruns.moc"
