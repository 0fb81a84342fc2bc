// The two window layouts and the toggle, the help menu and the About box.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "extras/Unit2.h"
#include "extras/layout.h"
#include "testplatform.h"
#include "tyvarel_config.h"

using namespace tyvarel;
using namespace tyvarel::test;

namespace {

QPoint Find(const Layout& layout, Control c) {
    for (const Placement& p : layout.placements) {
        if (p.control == c) return {p.left, p.top};
    }
    return {-1, -1};
}

QString Caption(TForm1& f, const char* button) {
    return qobject_cast<QPushButton*>(f.control(button))->text();
}

}  // namespace

class TestExtras : public QObject {
    Q_OBJECT
private slots:
    void fullScreenLayout_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("image1Height");
        QTest::addColumn<int>("font");
        QTest::addColumn<QList<int>>("slotLefts");
        QTest::addColumn<int>("slotTop");
        QTest::addColumn<QPoint>("button1");
        QTest::addColumn<QPoint>("edit1");
        QTest::addColumn<QPoint>("button6");
        QTest::addColumn<QPoint>("image1");
        QTest::addColumn<int>("label7Left");
        QTest::addColumn<int>("label6Left");
        QTest::newRow("1920 x 1017") << 1920 << 1017 << 41 << 303 << QList<int>{60, 524, 988, 1452}
                                     << 306 << QPoint(803, 965) << QPoint(890, 960)
                                     << QPoint(1114, 966) << QPoint(559, 954) << 1751 << 1655;
        // 151.5 goes to the even 152; -1 div 2 truncates to 0.
        QTest::newRow("960") << 960 << 700 << 41 << 152 << QList<int>{30, 262, 494, 726} << 249
                             << QPoint(324, 648) << QPoint(411, 643) << QPoint(635, 649)
                             << QPoint(80, 637) << 791 << 695;
        // 202.5 goes to the even 202.
        QTest::newRow("1284") << 1284 << 800 << 41 << 202 << QList<int>{40, 350, 660, 970} << 265
                              << QPoint(485, 748) << QPoint(572, 743) << QPoint(796, 749)
                              << QPoint(241, 737) << 1115 << 1019;
        QTest::newRow("1366") << 1366 << 768 << 41 << 215 << QList<int>{43, 373, 703, 1033} << 240
                              << QPoint(526, 716) << QPoint(613, 711) << QPoint(837, 717)
                              << QPoint(282, 705) << 1197 << 1101;
        // A shown picture's height places the picture box.
        QTest::newRow("picture shown")
            << 1920 << 1017 << 56 << 303 << QList<int>{60, 524, 988, 1452} << 306
            << QPoint(803, 965) << QPoint(890, 960) << QPoint(1114, 966) << QPoint(559, 939) << 1751
            << 1655;
    }
    void fullScreenLayout() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, image1Height);
        QFETCH(int, font);
        QFETCH(QList<int>, slotLefts);
        QFETCH(int, slotTop);
        QFETCH(QPoint, button1);
        QFETCH(QPoint, edit1);
        QFETCH(QPoint, button6);
        QFETCH(QPoint, image1);
        QFETCH(int, label7Left);
        QFETCH(int, label6Left);
        BottomRowHeights h;
        h.image1 = image1Height;
        const Layout l = FullScreenLayout(width, height, h);
        QCOMPARE(l.slotFontPoints, font);
        const Control slotLabels[] = {Control::kLabel1, Control::kLabel2, Control::kLabel3,
                                      Control::kLabel4};
        for (int i = 0; i < 4; ++i) QCOMPARE(Find(l, slotLabels[i]), QPoint(slotLefts[i], slotTop));
        QCOMPARE(Find(l, Control::kButton1), button1);
        QCOMPARE(Find(l, Control::kEdit1), edit1);
        QCOMPARE(Find(l, Control::kButton6), button6);
        QCOMPARE(Find(l, Control::kImage1), image1);
        QCOMPARE(Find(l, Control::kLabel7), QPoint(label7Left, 29));
        QCOMPARE(Find(l, Control::kLabel6), QPoint(label6Left, 59));
    }

    void windowedLayoutDiffersFromTheDesignInThreeValues() {
        const Layout l = WindowedLayout();
        QCOMPARE(l.slotFontPoints, 150);
        QCOMPARE(Find(l, Control::kLabel1), QPoint(23, 153));
        QCOMPARE(Find(l, Control::kLabel4), QPoint(741, 153));
        QCOMPARE(Find(l, Control::kButton1), QPoint(324, 471));
        QCOMPARE(Find(l, Control::kButton6), QPoint(635, 468));
    }

    void toggleSwitchesThePathsByMode_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<bool>("preview");
        QTest::addColumn<bool>("entryFocused");
        QTest::newRow("nothing selected") << -1 << false << true << false;
        QTest::newRow("letters") << 1 << false << true << false;
        QTest::newRow("codes") << 6 << false << false << true;
        QTest::newRow("letters, paused") << 0 << true << false << false;
        QTest::newRow("codes, paused") << 7 << true << false << false;
    }
    void toggleSwitchesThePathsByMode() {
        QFETCH(int, mode);
        QFETCH(bool, paused);
        QFETCH(bool, preview);
        QFETCH(bool, entryFocused);
        ProgramFolder folder;
        Harness h(folder);
        TForm1& f = *h.form;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        Select(f, mode);
        if (paused) {
            Select(f, -1, 0);
            f.Button1Click();
            f.Button1Click();
            QCOMPARE(f.run().state(), RunState::kPaused);
        }
        f.setKeyPreview(false);
        f.control("Button4")->setFocus();
        QTest::mouseClick(f.control("Button6"), Qt::LeftButton);
        QCOMPARE(f.keyPreview(), preview);
        QCOMPARE(f.control("Edit1")->hasFocus(), entryFocused);
        QCOMPARE(Caption(f, "Button6"), QStringLiteral("窗口"));
        // The maximise is queued: it happens after the click.
        QVERIFY(!f.isMaximized());
        QTRY_VERIFY(f.isMaximized());
    }

    void maximiseAndRestoreApplyTheLayouts() {
        ProgramFolder folder;
        Harness h(folder);
        TForm1& f = *h.form;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.showPicture(QImage(220, 56, QImage::Format_RGB32));
        QTest::mouseClick(f.control("Button6"), Qt::LeftButton);
        // Under a window manager the resize comes after the state change:
        // wait for the window's own resize and its layout, never a fixed time.
        QTRY_VERIFY2(f.isMaximized() && f.size() != QSize(961, 520) &&
                         f.control("Label7")->x() == f.width() - 169,
                     qPrintable(QStringLiteral("maximised %1, %2 x %3, Label7 at %4")
                                    .arg(f.isMaximized())
                                    .arg(f.width())
                                    .arg(f.height())
                                    .arg(f.control("Label7")->x())));
        const QSize client = f.size();
        BottomRowHeights heights;
        heights.image1 = 56;
        const Layout expected = FullScreenLayout(client.width(), client.height(), heights);
        QCOMPARE(f.control("Label2")->pos(), Find(expected, Control::kLabel2));
        QCOMPARE(f.control("Image1")->pos(), Find(expected, Control::kImage1));
        QCOMPARE(f.control("Label1")->font().pixelSize(),
                 qRound(expected.slotFontPoints * 4 / 3.0));
        QCOMPARE(f.control("Label7")->x(), client.width() - 169);
        QCOMPARE(Caption(f, "Button6"), QStringLiteral("窗口"));
        QTest::mouseClick(f.control("Button6"), Qt::LeftButton);
        // The outer 977 x 559 is the client 961 x 520 in the reference frame:
        // whatever frame is drawn here, the client size comes back (and the
        // place: the real-window tests look at that).
        QTRY_VERIFY(!f.isMaximized() && f.size() == QSize(961, 520) &&
                    f.control("Label1")->pos() == QPoint(23, 153));
        QCOMPARE(Caption(f, "Button6"), QStringLiteral("全屏"));
        QCOMPARE(f.control("Button1")->pos(), QPoint(324, 471));
        QCOMPARE(f.control("Label1")->font().pixelSize(), 200);
    }

    void restoreFromMinimisedAppliesTheWindowedLayout() {
        ProgramFolder folder;
        Harness h(folder);
        TForm1& f = *h.form;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.control("Label1")->pos(), QPoint(23, 157));
        f.setWindowState(Qt::WindowMinimized);
        f.setWindowState(Qt::WindowNoState);
        QTRY_COMPARE(f.control("Label1")->pos(), QPoint(23, 153));
        QCOMPARE(f.control("Label4")->pos(), QPoint(741, 153));
    }

    // The six reference items in their order, then the learner's record.
    void helpMenuOpensItsItems() {
        ProgramFolder folder;
        Harness h(folder);
        TForm1& f = *h.form;
        QMenu* menu = f.help().menu();
        QStringList captions;
        for (QAction* a : menu->actions()) captions << a->text();
        QCOMPARE(captions,
                 QStringList({"软件更新", "关于软件说明", "标准键盘键位图", "数字键盘指法图",
                              "五笔字根表86版", "五笔字型简述", "练习记录"}));
        for (QAction* a : menu->actions()) {
            if (a->objectName() != "N2" && a->objectName() != "N6") a->trigger();
        }
        const QString dir = folder.path();
        QCOMPARE(h.shell->opened,
                 QStringList({QString::fromUtf8(config::kDownloadPageAddress),
                              dir + "标准键盘键位图.jpg", dir + "数字键盘指法图.jpg",
                              dir + "五笔字根表86版.jpg", dir + "五笔字型简述.doc"}));
    }

    void menuPopsUpAtTheCursor() {
        ProgramFolder folder;
        Harness h(folder);
        TForm1& f = *h.form;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCursor::setPos(f.mapToGlobal(QPoint(100, 120)));
        f.control("Button5")->setFocus();
        QTest::keyClick(f.control("Button5"), Qt::Key_Space);
        QMenu* menu = f.help().menu();
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->pos(), QCursor::pos());
        menu->hide();
    }

    void everyAboutChoiceOpensAnotherBox() {
        ProgramFolder folder;
        Harness h(folder);
        TForm1& f = *h.form;
        f.show();
        f.help().openAboutBox();
        f.help().openAboutBox();
        QCOMPARE(int(f.help().aboutBoxes().size()), 2);
        TForm2* box = f.help().aboutBoxes()[1].get();
        QVERIFY(box->isVisible() && !box->isModal());
        QCOMPARE(box->windowTitle(), QStringLiteral("关于..."));
        QCOMPARE(box->size(), QSize(351, 330));
        QTRY_VERIFY(
            (box->frameGeometry().center() - f.frameGeometry().center()).manhattanLength() <= 2);
        QStringList texts;
        for (QLabel* l : box->findChildren<QLabel*>()) texts << l->text();
        QVERIFY(texts.contains(QStringLiteral("版本:  2017")));
        QVERIFY(texts.contains(QStringLiteral("时间:  2017年10月5日")));
        QVERIFY(texts.contains(QStringLiteral("软件:  Tyvarel 2017")));
        QVERIFY(texts.contains(QStringLiteral("作者:  ") + QString::fromUtf8(config::kMakerName)));
        // The whole explanation can be read inside its group box.
        auto* explanation = box->findChild<QLabel*>("Label6");
        QVERIFY2(explanation->heightForWidth(explanation->width()) <= explanation->height(),
                 qPrintable(QString("needs %1, has %2")
                                .arg(explanation->heightForWidth(explanation->width()))
                                .arg(explanation->height())));
        auto* ok = box->findChild<QPushButton*>("Button1");
        QCOMPARE(ok->text(), QStringLiteral("确定(&O)"));
        QTRY_VERIFY(ok->hasFocus());
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(!box->isVisible());
        QVERIFY(f.help().aboutBoxes()[0]->isVisible());
    }
};

QTEST_MAIN(TestExtras)
#include "tst_extras.moc"
