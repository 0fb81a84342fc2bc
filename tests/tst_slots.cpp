// Field cutting and the draw of practice items into slots.
#include <QtTest>

#include "chardata/fields.h"
#include "chardata/gbk.h"
#include "chardata/slots.h"
#include "platform/randomdraw.h"

using namespace tyvarel;

namespace {

struct RecordingView : SlotView {
    void setSlotText(int slot, const QByteArray& gbk) override {
        shown[slot] = gbk;
        ++updates;
    }
    QByteArray shown[5];
    int updates = 0;
};

struct FixedDraw : RandomDraw {
    int draw(int n) override {
        asked = n;
        return value;
    }
    int value = 0;
    int asked = -1;
};

QByteArray G(const char* utf8) { return ToGbk(QString::fromUtf8(utf8)); }

}  // namespace

class TestSlots : public QObject {
    Q_OBJECT
private slots:
    void cutField_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QByteArray>("want");
        QTest::newRow("inside") << QByteArray("abcdefgh") << 2 << 3 << QByteArray("cde");
        QTest::newRow("runs past the end") << QByteArray("abcdefgh") << 6 << 4 << QByteArray("gh");
        QTest::newRow("starts at the end") << QByteArray("abcdefgh") << 8 << 2 << QByteArray();
        QTest::newRow("starts past the end") << QByteArray("abc") << 10 << 2 << QByteArray();
        QTest::newRow("text ends at a NUL") << QByteArray("ab\0cdef", 7) << 3 << 2 << QByteArray();
    }
    void cutField() {
        QFETCH(QByteArray, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QByteArray, want);
        DataBuffer buffer;
        buffer.assign(text);
        QCOMPARE(CutField(buffer.data(), buffer.textLength(), start, length), want);
    }

    void trimAndCase_data() {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QByteArray>("code");
        QTest::newRow("pinyin") << QByteArray("zhuang  ") << QByteArray("ZHUANG");
        QTest::newRow("control bytes") << QByteArray("\t\x01 ab\x1f ") << QByteArray("AB");
        QTest::newRow("blank") << QByteArray("    ") << QByteArray();
        QTest::newRow("GBK bytes untouched") << G(" 练a") << G("练A");
    }
    void trimAndCase() {
        QFETCH(QByteArray, raw);
        QFETCH(QByteArray, code);
        QCOMPARE(UpperAscii(TrimControl(raw)), code);
    }

    void fillsEachModeFromItsLayout() {
        DataFiles files;
        files.buffers[kModePy].assign(QByteArray("zhuang      ") + G("装") + "  " + "a       " +
                                      "    " + G("啊") + "  ");
        files.counts[kModePy] = 2;
        files.buffers[kModeWbzg].assign(G("王") + "g  " + G("⺮") + "t  " + G("王") + "g  ");
        files.counts[kModeWbzg] = 2;
        files.buffers[kModeWb1].assign(G("一") + "g  ");
        files.counts[kModeWb1] = 1;
        files.buffers[kModeWb2].assign(G("五") + "gg    12  " + "  " + G("于") + "gf    x1  " +
                                       "  ");
        files.counts[kModeWb2] = 2;
        files.buffers[kModeWb].assign(QByteArray("g   ggll        ") + "        " + G("一") + "  ");
        files.counts[kModeWb] = 1;
        SlotArrays items;
        RecordingView view;
        FillSlotAt(3, 2, 0, files, items, view);
        QCOMPARE(items[kModePy][2].codes[1], QByteArray("ZHUANG"));
        QCOMPARE(items[kModePy][2].hanzi, G("装"));
        FillSlotAt(4, 1, 1, files, items, view);
        QCOMPARE(items[kModeWbzg][1].codes[1], QByteArray("T"));
        QCOMPARE(FromGbk(items[kModeWbzg][1].hanzi), QStringLiteral("⺮"));
        FillSlotAt(5, 4, 0, files, items, view);
        QCOMPARE(items[kModeWb1][4].codes[1], QByteArray("G"));
        FillSlotAt(6, 3, 0, files, items, view);
        QCOMPARE(items[kModeWb2][3].codes[1], QByteArray("GG"));
        QCOMPARE(items[kModeWb2][3].picno, 12);
        // A picture field that is no number: no picture, and the fill still completes.
        FillSlotAt(6, 3, 1, files, items, view);
        QCOMPARE(items[kModeWb2][3].hanzi, G("于"));
        QCOMPARE(items[kModeWb2][3].picno, 0);
        QCOMPARE(view.shown[3], G("于"));
        items[kModeWb][1].hintcycle = 3;
        FillSlotAt(7, 1, 0, files, items, view);
        const kytcharset& w = items[kModeWb][1];
        QCOMPARE(w.codes[1], QByteArray("G"));
        QCOMPARE(w.codes[2], QByteArray("GGLL"));
        QVERIFY(w.codes[3].isEmpty() && w.codes[4].isEmpty());
        QCOMPARE(w.hanzi, G("一"));
        QCOMPARE(w.picno, 1);
        QCOMPARE(w.hintcycle, 1);
        QCOMPARE(view.shown[1], G("一"));
        QCOMPARE(view.updates, 6);
    }

    void recordPastTheTextGivesEmptyFields() {
        DataFiles files;
        files.buffers[kModeWb].assign(QByteArray(28, ' '));
        SlotArrays items;
        RecordingView view;
        FillSlotAt(7, 2, 5, files, items, view);
        QVERIFY(items[kModeWb][2].hanzi.isEmpty());
        QVERIFY(items[kModeWb][2].codes[1].isEmpty());
        QCOMPARE(items[kModeWb][2].picno, 6);
    }

    void drawsOverTheCountSoTheRadicalsLastRecordIsNeverDrawn() {
        DataFiles files;
        files.buffers[kModeWbzg].assign(G("王") + "g  " + G("土") + "f  " + G("王") + "g  ");
        files.counts[kModeWbzg] = 2;  // three whole records, the last never drawn
        SlotArrays items;
        RecordingView view;
        FixedDraw draw;
        draw.value = 1;
        FillSlot(4, 1, files, items, draw, view);
        QCOMPARE(draw.asked, 2);
        QCOMPARE(items[kModeWbzg][1].hanzi, G("土"));
    }

    void clockDrawIsUniformAndRepeatableForOneSeed() {
        QCOMPARE(ClockRandomDraw::drawWithSeed(1234, 2436),
                 ClockRandomDraw::drawWithSeed(1234, 2436));
        int counts[10] = {};
        for (std::uint32_t seed = 0; seed < 20000; ++seed)
            ++counts[ClockRandomDraw::drawWithSeed(seed, 10)];
        for (int c : counts) QVERIFY2(c > 1700 && c < 2300, qPrintable(QString::number(c)));
        ClockRandomDraw clock;
        for (int i = 0; i < 100; ++i) {
            const int v = clock.draw(3);
            QVERIFY(v >= 0 && v < 3);
        }
        QCOMPARE(clock.draw(0), 0);
    }
};

QTEST_GUILESS_MAIN(TestSlots)
#include "tst_slots.moc"
