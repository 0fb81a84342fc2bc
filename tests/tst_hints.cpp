// F1-F4 hints and the decomposition pictures, with real key events into the entry box.
#include <QLabel>
#include <QRadioButton>
#include <QtTest>

#include "drills/hints.h"
#include "testplatform.h"

using namespace tyvarel;
using namespace tyvarel::test;

namespace {

QString Hint(TForm1& f) { return qobject_cast<QLabel*>(f.control("Label5"))->text(); }

struct Window {
    ProgramFolder folder;
    Harness h{folder};
    TForm1& f = *h.form;
    explicit Window(int mode) {
        f.show();
        Select(f, mode);
        f.focusEntry();
    }
    void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(f.control("Edit1"), key, mods);
    }
    QSize pictureBox() const { return f.control("Image1")->size(); }
    bool pictureShown() const {
        return !qobject_cast<QLabel*>(f.control("Image1"))->pixmap().isNull();
    }
};

}  // namespace

class TestHints : public QObject {
    Q_OBJECT
private slots:
    void hintOfEachMode_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<bool>("picture");
        QTest::newRow("pinyin lower case") << 3 << "zhuang" << false;
        QTest::newRow("radical key") << 4 << "T" << false;
        QTest::newRow("level 1") << 5 << "G" << false;
        QTest::newRow("level 2 with picture") << 6 << "GH" << true;
        QTest::newRow("full code with picture") << 7 << "HHGG" << true;
        QTest::newRow("letters: nothing") << 1 << "" << false;
    }
    void hintOfEachMode() {
        QFETCH(int, mode);
        QFETCH(QString, hint);
        QFETCH(bool, picture);
        Window w(mode);
        SlotArrays& s = w.f.slotArrays();
        s[kModePy][2].codes[1] = "ZHUANG";
        s[kModeWbzg][2].codes[1] = "T";
        s[kModeWb1][2].codes[1] = "G";
        s[kModeWb2][2].codes[1] = "GH";
        s[kModeWb2][2].picno = 3000;
        s[kModeWb][2].codes[1] = "HHGG";
        s[kModeWb][2].hintcycle = 1;
        s[kModeWb][2].picno = 1;
        w.press(Qt::Key_F2);
        QCOMPARE(Hint(w.f), hint);
        QCOMPARE(w.pictureShown(), picture);
        QCOMPARE(w.pictureBox(), picture ? QSize(220, 56) : QSize(225, 41));
        QVERIFY(w.f.entryText().isEmpty());
    }

    void fullCodeCyclesPerSlotAndModifiersDontMatter() {
        Window w(7);
        kytcharset& a = w.f.slotArrays()[kModeWb][1];
        kytcharset& b = w.f.slotArrays()[kModeWb][3];
        a.codes = {QByteArray(), "HHG", "HHGG", QByteArray(), QByteArray()};
        b.codes = {QByteArray(), "R", "RQY", "RQYY", "ZZZZ"};
        a.hintcycle = b.hintcycle = 1;
        a.picno = 1;
        b.picno = 2;
        QStringList seen;
        for (int i = 0; i < 5; ++i) {
            w.press(Qt::Key_F3);
            seen << Hint(w.f);
        }
        QCOMPARE(seen, QStringList({"R", "RQY", "RQYY", "ZZZZ", "R"}));
        // F1 and F3 keep their own cycles; Ctrl+F1 acts like F1.
        w.press(Qt::Key_F1, Qt::ControlModifier);
        QCOMPARE(Hint(w.f), QStringLiteral("HHG"));
        w.press(Qt::Key_F3);
        QCOMPARE(Hint(w.f), QStringLiteral("RQY"));
        w.press(Qt::Key_F1, Qt::ShiftModifier);
        QCOMPARE(Hint(w.f), QStringLiteral("HHGG"));
        w.press(Qt::Key_F1);  // an empty code takes its turn
        QCOMPARE(Hint(w.f), QString());
        QCOMPARE(a.hintcycle, 4);
    }

    void hintAfterARefillShowsTheFirstCode() {
        Window w(7);
        w.h.random->fallback = 0;  // record 1 of the table
        kytcharset& slot = w.f.slotArrays()[kModeWb][2];
        slot.codes[1] = "ABCD";
        slot.hintcycle = 1;
        w.press(Qt::Key_F2);
        w.press(Qt::Key_F2);
        QTest::keyClicks(w.f.control("Edit1"), "abcd");
        QCOMPARE(w.f.run().values().codeHits, 1);
        w.press(Qt::Key_F2);
        QCOMPARE(Hint(w.f).toLatin1(), slot.codes[1]);
        QCOMPARE(slot.picno, 1);
    }

    void neverFilledSlotsGiveNoPictureAndNoMessage_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("level 2") << 6;
        QTest::newRow("full code") << 7;
    }
    void neverFilledSlotsGiveNoPictureAndNoMessage() {
        QFETCH(int, mode);
        Window w(mode);
        w.f.setHintText("old");
        w.f.showPicture(QImage(100, 30, QImage::Format_RGB32));
        w.press(Qt::Key_F1);
        // Mode 7's cycle starts at 0, which leaves the hint as it was.
        QCOMPARE(Hint(w.f), mode == 7 ? QStringLiteral("old") : QString());
        QVERIFY(!w.pictureShown());
        QCOMPARE(w.pictureBox(), QSize(100, 30));
        QVERIFY(w.h.notifier->shown.empty());
        QCOMPARE(w.f.slotArrays()[kModeWb][1].hintcycle, mode == 7 ? 1 : 0);
    }

    void picturesAreFoundByNumberWhateverTheCase() {
        QCOMPARE(LoadPicture(654).size(), QSize(221, 56));
        QCOMPARE(LoadPicture(1).size(), QSize(220, 56));
        QCOMPARE(LoadPicture(3071).size(), QSize(220, 56));
        QVERIFY(LoadPicture(0).isNull());
        QVERIFY(LoadPicture(2437).isNull());
        QVERIFY(LoadPicture(-1).isNull());
        Window w(6);
        w.f.slotArrays()[kModeWb2][4].picno = 654;
        w.press(Qt::Key_F4);
        QCOMPARE(w.pictureBox(), QSize(221, 56));
        QCOMPARE(w.f.control("Image1")->pos(), QPoint(80, 457));
    }

    // The rendition for a pixel ratio: the smallest drawn for at least that
    // ratio, else the largest, brought to the screen's own pixels; the 1×
    // picture at 1 and below. Always the room of the 1× picture.
    void renditionForRatio_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<qreal>("shownAt");
        QTest::addColumn<QSize>("pixels");
        QTest::newRow("1 at 1") << 1 << 1.0 << 1.0 << QSize(220, 56);
        QTest::newRow("1 below 1") << 1 << 0.75 << 1.0 << QSize(220, 56);
        QTest::newRow("1 at 1.25") << 1 << 1.25 << 1.25 << QSize(275, 70);
        QTest::newRow("654 at 1.5") << 654 << 1.5 << 1.5 << QSize(332, 84);
        QTest::newRow("654 at 2") << 654 << 2.0 << 2.0 << QSize(442, 112);
        QTest::newRow("3071 at 2") << 3071 << 2.0 << 2.0 << QSize(440, 112);
        QTest::newRow("2436 at 3: the 2x resampled") << 2436 << 3.0 << 3.0 << QSize(660, 168);
    }
    void renditionForRatio() {
        QFETCH(int, n);
        QFETCH(qreal, ratio);
        QFETCH(qreal, shownAt);
        QFETCH(QSize, pixels);
        const QImage one = LoadPicture(n);
        const QImage picture = LoadPicture(n, ratio);
        QVERIFY(!one.isNull() && !picture.isNull());
        QCOMPARE(picture.devicePixelRatio(), shownAt);
        QCOMPARE(picture.size(), pixels);
        QCOMPARE(picture.deviceIndependentSize().toSize(), one.size());
        if (shownAt == 1) QCOMPARE(picture, one);
        QVERIFY(LoadPicture(2437, ratio).isNull());
        QVERIFY(LoadPicture(0, ratio).isNull());
    }

    // F1 shows the picture drawn for the window's screen, in the room of the
    // 1× picture: the box, its place and the layout stay as at 100 %. Run on
    // a plain screen and on a real X screen scaled to 200 % (tst_hints_2x).
    void pictureFollowsTheScreen_data() {
        QTest::addColumn<int>("n");
        QTest::newRow("common character") << 1;
        QTest::newRow("the wide picture") << 654;
        QTest::newRow("level 2 outside") << 3000;
    }
    void pictureFollowsTheScreen() {
        QFETCH(int, n);
        Window w(6);
        QVERIFY(QTest::qWaitForWindowExposed(&w.f));
        const qreal screen = qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble();
        QCOMPARE(w.f.picturePixelRatio(), screen);
        w.f.slotArrays()[kModeWb2][1].picno = n;
        w.press(Qt::Key_F1);
        const QImage one = LoadPicture(n);
        QCOMPARE(w.pictureBox(), one.size());
        QCOMPARE(w.f.control("Image1")->pos(), QPoint(80, 457));
        const QPixmap shown = qobject_cast<QLabel*>(w.f.control("Image1"))->pixmap();
        const qreal drawnFor = screen > 1 ? 2 : 1;
        QCOMPARE(shown.devicePixelRatio(), drawnFor);
        QCOMPARE(shown.size(), one.size() * drawnFor);
        // drawn for the ratio, not the 1× picture enlarged
        const QString source =
            drawnFor == 1 ? QString(":/MYWBGIF%1").arg(n) : QString(":/pictures/2x/%1").arg(n);
        QImage drawn = shown.toImage().convertToFormat(QImage::Format_RGB32);
        drawn.setDevicePixelRatio(1);
        QCOMPARE(drawn, QImage(source, "gif").convertToFormat(QImage::Format_RGB32));
    }
};

QTEST_MAIN(TestHints)
#include "tst_hints.moc"
