// The code-entry drill and the hints against small fakes of their views: no
// window and no data files; the slots are set by hand and the one picture is
// a fixture (fixtures/pictures/hints.qrc: picture 7, one pixel).
#include <QtTest>

#include <vector>

#include "chardata/slots.h"
#include "drills/codedrill.h"
#include "drills/hints.h"
#include "drills/views.h"

using namespace tyvarel;

namespace {

struct FakeEntryView : EntryView {
    int mode = -1;
    QByteArray entry;
    int sounds = 0, hits = 0;
    std::vector<std::pair<int, int>> fills;
    int selectedMode() const override { return mode; }
    QByteArray entryText() const override { return entry; }
    void setEntryText(const QByteArray& gbk) override { entry = gbk; }
    void playKeySound() override { ++sounds; }
    void fillSlot(int m, int slot) override { fills.emplace_back(m, slot); }
    void countCodeHit() override { ++hits; }
};

struct FakeHintView : HintView {
    int mode = -1;
    QByteArray hint = "-";
    QImage picture;
    int shown = 0, cleared = 0;
    int selectedMode() const override { return mode; }
    void setHintText(const QByteArray& gbk) override { hint = gbk; }
    void showPicture(const QImage& p) override {
        picture = p;
        ++shown;
    }
    void clearPicture() override { ++cleared; }
    qreal picturePixelRatio() const override { return 1; }
};

// Slot 1..4 codes of every mode: slot 2's full code repeats slot 1's third
// code, slot 4 is blank throughout.
SlotArrays Items() {
    SlotArrays s;
    const char* py[] = {"", "A", "ZHONG", "ER", ""};
    const char* zg[] = {"", "G", "H", "X", ""};
    const char* wb1[] = {"", "G", "F", "D", ""};
    const char* wb2[] = {"", "GG", "FG", "KK", ""};
    for (int slot = 1; slot <= 4; ++slot) {
        s[kModePy][slot].codes[1] = py[slot];
        s[kModeWbzg][slot].codes[1] = zg[slot];
        s[kModeWb1][slot].codes[1] = wb1[slot];
        s[kModeWb2][slot].codes[1] = wb2[slot];
    }
    s[kModeWb2][2].picno = 7;
    s[kModeWb2][3].picno = 8;  // not in the set
    s[kModeWb][1].codes = {"", "G", "GG", "GGL", "GGLL"};
    s[kModeWb][2].codes = {"", "GGL", "", "FGHI", "FGHJ"};
    s[kModeWb][3].codes = {"", "A", "", "", ""};
    for (int slot = 1; slot <= 3; ++slot) s[kModeWb][slot].hintcycle = 1;
    s[kModeWb][1].picno = 7;
    return s;
}

}  // namespace

class TestDrillLogic : public QObject {
    Q_OBJECT
private slots:
    // One key into the entry box: what the box then holds, whether the key
    // still reaches it, and which slot is refilled.
    void codeEntry_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<char>("key");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<char>("passed");
        QTest::addColumn<int>("filled");  // 0: none
        QTest::newRow("pinyin on space")
            << 3 << QByteArray("zhong") << ' ' << QByteArray() << '\0' << 2;
        QTest::newRow("pinyin, trailing control trimmed")
            << 3 << QByteArray("er\x08") << ' ' << QByteArray() << '\0' << 3;
        QTest::newRow("pinyin miss empties the box")
            << 3 << QByteArray("zho") << ' ' << QByteArray() << ' ' << 0;
        QTest::newRow("pinyin letter collects")
            << 3 << QByteArray("zh") << 'o' << QByteArray("zh") << 'o' << 0;
        QTest::newRow("radical on its key, box keeps it")
            << 4 << QByteArray("q") << 'x' << QByteArray("x") << '\0' << 3;
        QTest::newRow("radical miss") << 4 << QByteArray() << 'q' << QByteArray("q") << 'q' << 0;
        QTest::newRow("level 1 on space")
            << 5 << QByteArray("f") << ' ' << QByteArray() << '\0' << 2;
        QTest::newRow("level 2 needs the space")
            << 6 << QByteArray("f") << 'g' << QByteArray("f") << 'g' << 0;
        QTest::newRow("full code at its fourth key")
            << 7 << QByteArray("fgh") << 'j' << QByteArray() << '\0' << 2;
        QTest::newRow("full code: slot's codes before the next slot")
            << 7 << QByteArray("ggl") << ' ' << QByteArray() << '\0' << 1;
        QTest::newRow("full code: a blank code never matches")
            << 7 << QByteArray() << ' ' << QByteArray() << ' ' << 0;
        QTest::newRow("digit filtered")
            << 3 << QByteArray("zh") << '1' << QByteArray("zh") << '\0' << 0;
        QTest::newRow("letter mode: untouched")
            << 1 << QByteArray("a") << '1' << QByteArray("a") << '1' << 0;
        QTest::newRow("nothing selected")
            << -1 << QByteArray("a") << ' ' << QByteArray("a") << ' ' << 0;
    }
    void codeEntry() {
        QFETCH(int, mode);
        QFETCH(QByteArray, before);
        QFETCH(char, key);
        QFETCH(QByteArray, after);
        QFETCH(char, passed);
        QFETCH(int, filled);
        FakeEntryView view;
        view.mode = mode;
        view.entry = before;
        const SlotArrays items = Items();
        CodeDrill drill(view, items);
        char typed = key;
        drill.onKey(typed);
        QCOMPARE(view.entry, after);
        QCOMPARE(typed, passed);
        const auto expected = filled ? std::vector<std::pair<int, int>>{{mode, filled}}
                                     : std::vector<std::pair<int, int>>{};
        QCOMPARE(view.fills, expected);
        QCOMPARE(view.hits, filled ? 1 : 0);
        QCOMPARE(view.sounds, view.hits);
    }

    // F1..F4 pick the slot; what the hint shows, and the picture, by mode.
    void hintOfEachMode_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("vk");
        QTest::addColumn<QByteArray>("hint");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("cleared");
        QTest::newRow("pinyin lower case") << 3 << kVkF1 + 1 << QByteArray("zhong") << 0 << 0;
        QTest::newRow("radical key") << 4 << kVkF4 - 1 << QByteArray("X") << 0 << 0;
        QTest::newRow("level 1") << 5 << kVkF1 << QByteArray("G") << 0 << 0;
        QTest::newRow("level 2 with its picture") << 6 << kVkF1 + 1 << QByteArray("FG") << 1 << 0;
        QTest::newRow("level 2, no such picture") << 6 << kVkF1 + 2 << QByteArray("KK") << 0 << 1;
        QTest::newRow("full code with picture") << 7 << kVkF1 << QByteArray("G") << 1 << 0;
        QTest::newRow("F5 is no hint") << 5 << kVkF4 + 1 << QByteArray("-") << 0 << 0;
        QTest::newRow("letter mode") << 1 << kVkF1 << QByteArray("-") << 0 << 0;
    }
    void hintOfEachMode() {
        QFETCH(int, mode);
        QFETCH(int, vk);
        QFETCH(QByteArray, hint);
        QFETCH(int, shown);
        QFETCH(int, cleared);
        FakeHintView view;
        view.mode = mode;
        SlotArrays items = Items();
        Hints hints(view, items);
        hints.showHint(vk);
        QCOMPARE(view.hint, hint);
        QCOMPARE(view.shown, shown);
        QCOMPARE(view.cleared, cleared);
        if (shown) QCOMPARE(view.picture.size(), QSize(1, 1));
    }

    // In mode 7 each press shows the slot's next code, blank ones included,
    // and the cycle is kept per slot.
    void fullCodeHintsCycle() {
        FakeHintView view;
        view.mode = 7;
        SlotArrays items = Items();
        Hints hints(view, items);
        QList<QByteArray> seen;
        for (int i = 0; i < 5; ++i) {
            hints.showHint(kVkF1 + 1);
            seen.append(view.hint);
        }
        QCOMPARE(seen, (QList<QByteArray>{"GGL", "", "FGHI", "FGHJ", "GGL"}));
        hints.showHint(kVkF1);
        QCOMPARE(view.hint, QByteArray("G"));
        QCOMPARE(view.cleared, 5);  // slot 2's picture 0 is none
    }
};

QTEST_GUILESS_MAIN(TestDrillLogic)
#include "tst_drilllogic.moc"
