// Whole one-minute runs in each code-entry mode, typing the real codes of the
// items on screen from the real tables: the summary shows what was typed.
#include <QLabel>
#include <QRadioButton>
#include <QtTest>

#include "testplatform.h"

using namespace tyvarel;
using namespace tyvarel::test;

namespace {

// The answer for slot `slot` as a learner types it: lower case, with the key
// that commits it.
QByteArray Answer(const SlotArrays& s, int mode, int slot, int turn) {
    switch (mode) {
        case 3:
            return s[kModePy][slot].codes[1].toLower() + ' ';
        case 4:
            return s[kModeWbzg][slot].codes[1].toLower();
        case 5:
            return s[kModeWb1][slot].codes[1].toLower() + ' ';
        case 6:
            return s[kModeWb2][slot].codes[1].toLower() + ' ';
        default: {
            // Take turns between the item's codes; four letters commit by themselves.
            QList<QByteArray> codes;
            for (int c = 1; c <= 4; ++c) {
                if (!s[mode][slot].codes[c].isEmpty()) codes << s[mode][slot].codes[c];
            }
            const QByteArray code = codes[turn % codes.size()].toLower();
            return code.size() == 4 ? code : code + ' ';
        }
    }
}

}  // namespace

class TestFullRuns : public QObject {
    Q_OBJECT
private slots:
    void oneMinuteOfRealCodes_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("pinyin") << 3 << "拼音练习：速度：";
        QTest::newRow("radicals") << 4 << "字根练习：速度：";
        QTest::newRow("level 1") << 5 << "一级简码练习：速度：";
        QTest::newRow("level 2") << 6 << "二级简码练习：速度：";
        QTest::newRow("full codes") << 7 << "五笔汉字练习：速度：";
    }
    void oneMinuteOfRealCodes() {
        QFETCH(int, mode);
        QFETCH(QString, prefix);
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
            if (second % 10 == 0 && mode != 4) {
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
                 prefix + QString::number(typed) + QStringLiteral("字/分"));
    }
};

QTEST_MAIN(TestFullRuns)
#include "tst_fullruns.moc"
