// The main window as it opens, its key routing, start-up failures and shutdown.
#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

#include "app/selectorbox.h"
#include "extras/layout.h"
#include "extras/songfont.h"
#include "testplatform.h"

using namespace tyvarel;
using namespace tyvarel::test;

class TestForm : public QObject {
    Q_OBJECT
private slots:
    void opensIdleWithEveryControlInPlace() {
        ProgramFolder folder;
        Harness h(folder);
        TForm1& f = *h.form;
        QVERIFY(!f.quitRequested());
        QCOMPARE(f.windowTitle(), QStringLiteral("Tyvarel 2017"));
        QCOMPARE(f.size(), QSize(961, 520));
        for (int slot = 1; slot <= 4; ++slot) QCOMPARE(f.slotText(slot), G("练"));
        QCOMPARE(f.selectedMode(), -1);
        QCOMPARE(f.selectedTestTime(), -1);
        QVERIFY(f.keyPreview());
        QVERIFY(f.entryEnabled());
        QVERIFY(f.entryText().isEmpty());
        QVERIFY(!f.control("Button2")->isEnabled());
        QVERIFY(!f.timer1().isActive());
        QVERIFY(f.timer2().isActive());
        QCOMPARE(qobject_cast<QPushButton*>(f.control("Button1"))->text(), QStringLiteral("开始"));
        QCOMPARE(qobject_cast<QPushButton*>(f.control("Button6"))->text(), QStringLiteral("全屏"));
        for (const Placement& p : DesignLayout().placements)
            QCOMPARE(f.control(ControlName(p.control))->pos(), QPoint(p.left, p.top));
        QCOMPARE(f.control("Image1")->size(), QSize(225, 41));
        QCOMPARE(f.control("Edit1")->size(), QSize(121, 43));
        QCOMPARE(f.control("Label1")->font().pixelSize(), 200);
        // The modes in the window's order and captions, in two columns, the
        // left one filled first.
        const QStringList captions = {"英文(大)", "英文(小)", "数字练习", "拼音训练",
                                      "字根练习", "一级简码", "二级简码", "五笔常用"};
        const auto item = [&](int i) {
            return qobject_cast<QRadioButton*>(
                f.control(QByteArray("RadioGroup1_") + QByteArray::number(i)));
        };
        for (int i = 0; i < captions.size(); ++i) QCOMPARE(item(i)->text(), captions[i]);
        QVERIFY(item(kModeCount) == nullptr);
        const int rows = std::max(4, (kModeCount + 1) / 2);
        for (int i = 0; i < kModeCount; ++i) {
            QCOMPARE(item(i)->x(), item(i < rows ? 0 : rows)->x());
            QCOMPARE(item(i)->y(), item(i % rows)->y());
            if (i % rows > 0) QVERIFY(item(i)->y() > item(i - 1)->y());
        }
        QVERIFY(item(rows)->x() > item(0)->x());
        QCOMPARE(qobject_cast<QRadioButton*>(f.control("RadioGroup2_7"))->text(),
                 QStringLiteral("5小时"));
        // Start-up loaded all five tables and started the calm music.
        QVERIFY(f.dataFiles().counts[kModeWb] > 0 && f.dataFiles().counts[kModePy] > 0);
        QCOMPARE(h.sound->calls, QStringList({"open Test1.mp3", "play"}));
        QVERIFY(h.notifier->shown.empty());
    }

    void tabOrderFollowsTheDesign() {
        ProgramFolder folder;
        Harness h(folder);
        QStringList order;
        QWidget* w = h.form->control("Button1");
        for (int i = 0; i < 8; ++i) {
            order << w->objectName().section('_', 0, 0);
            w = w->nextInFocusChain();
            while (!(w->focusPolicy() & Qt::TabFocus) || w->objectName().startsWith("qt_"))
                w = w->nextInFocusChain();
        }
        QCOMPARE(order.mid(0, 3), QStringList({"Button1", "Button2", "Edit1"}));
        QCOMPARE(order.indexOf("Button4") < order.indexOf("Button5"), true);
    }

    // A slot's type follows the text it shows, whatever the mode: a word of
    // two characters in type half as large on the slots' row, "完" after End
    // full size again.
    void slotTypeFollowsTheTextShown() {
        ProgramFolder folder;
        Harness h(folder);
        TForm1& f = *h.form;
        QWidget* label = f.control("Label1");
        const int row = label->height();
        const struct {
            const char* text;
            int pixels;
        } cases[] = {{"词组", 100}, {"完", 200}, {"五笔字型", 50}, {"A", 200}, {"", 200}};
        for (const auto& c : cases) {
            f.setSlotText(1, G(c.text));
            QCOMPARE(label->font().pixelSize(), c.pixels);
            if (*c.text != 0) QCOMPARE(label->height(), row);
        }
        f.setSlotText(2, G("词组"));
        f.setSlotFontPoints(60);
        QCOMPARE(f.control("Label2")->font().pixelSize(), 40);
        QCOMPARE(f.control("Label3")->font().pixelSize(), 80);
    }

    // A selector of more than eight items grows by a row for every two; its
    // items stay in their columns, the first row where it is with four rows,
    // the last inside the frame.
    void selectorGrowsARowForEveryTwoItems_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("rows");
        QTest::newRow("seven") << 7 << 4;
        QTest::newRow("eight") << 8 << 4;
        QTest::newRow("nine") << 9 << 5;
        QTest::newRow("twelve") << 12 << 6;
    }
    void selectorGrowsARowForEveryTwoItems() {
        QFETCH(int, count);
        QFETCH(int, rows);
        const auto makeBox = [](SelectorBox& box, int items) {
            box.setObjectName("Box");
            box.setTitle(QStringLiteral("打字类型："));
            box.setGeometry(8, 16, 241, 97);
            box.setFont(SongFont(19));
            QStringList labels;
            for (int i = 0; i < items; ++i) labels << QStringLiteral("项目%1").arg(i);
            box.setItems(labels);
            return labels;
        };
        SelectorBox eight;  // the first row's place under the title, as designed
        makeBox(eight, 8);
        const int firstTop = eight.items().at(0)->y();
        SelectorBox box;
        const QStringList labels = makeBox(box, count);
        QCOMPARE(box.rows(), rows);
        QCOMPARE(box.height(), 97 + (rows - 4) * SelectorBox::kRowPitch);
        const QList<QRadioButton*> items = box.items();
        QCOMPARE(items.size(), count);
        for (int i = 0; i < count; ++i) {
            QCOMPARE(items[i]->objectName(), QStringLiteral("Box_%1").arg(i));
            QCOMPARE(items[i]->text(), labels[i]);
            QCOMPARE(items[i]->x(), i < rows ? 6 : 120);
            if (i % rows == 0) QCOMPARE(items[i]->y(), firstTop);
            QVERIFY(items[i]->geometry().bottom() < box.height() - 1);
            if (i % rows > 0) QCOMPARE(items[i]->y(), items[i - 1]->y() + SelectorBox::kRowPitch);
        }
    }

    void missingPlainFileEndsTheProgram_data() {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<bool>("wb1Loaded");
        QTest::newRow("wb1.dat") << "wb1.dat" << false;
        QTest::newRow("wb2.dat") << "wb2.dat" << true;
        QTest::newRow("wb.dat") << "wb.dat" << true;
    }
    void missingPlainFileEndsTheProgram() {
        QFETCH(QString, missing);
        QFETCH(bool, wb1Loaded);
        ProgramFolder folder;
        folder.remove(missing.toLatin1().constData());
        Harness h(folder);
        QVERIFY(h.form->quitRequested());
        QCOMPARE(int(h.notifier->shown.size()), 1);
        QCOMPARE(h.notifier->shown[0].text, QStringLiteral("打开字库失败！"));
        QCOMPARE(h.notifier->shown[0].caption, QStringLiteral("失败"));
        QCOMPARE(h.notifier->shown[0].icon, Notifier::Icon::kNone);
        QCOMPARE(h.form->dataFiles().buffers[kModeWb1].allocated(), wb1Loaded);
        QVERIFY(h.sound->calls.isEmpty());  // no music started
    }

    void emptyOrTruncatedFileIsAFailureToo_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty wb.dat") << "wb.dat" << QByteArray();
        QTest::newRow("wbzg.dat of one block") << "wbzg.dat" << QByteArray(8, 'x');
        QTest::newRow("wb2.dat of 13 bytes") << "wb2.dat" << QByteArray(13, 'x');
    }
    void emptyOrTruncatedFileIsAFailureToo() {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        ProgramFolder folder;
        folder.write(file.toLatin1().constData(), content);
        Harness h(folder);
        QVERIFY(h.form->quitRequested());
        QCOMPARE(h.notifier->shown.at(0).text, QStringLiteral("打开字库失败！"));
    }

    void formLevelKeysReachTheDrillFirstWhateverHasTheFocus() {
        ProgramFolder folder;
        Harness h(folder);
        TForm1& f = *h.form;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        qobject_cast<QRadioButton*>(f.control("RadioGroup1_0"))->setChecked(true);
        for (int slot = 1; slot <= 4; ++slot) f.setSlotText(slot, QByteArray(1, char('P' + slot)));
        f.focusEntry();
        QTest::keyClick(f.control("Edit1"), 'q');  // Q is slot 1 in mode 0
        QCOMPARE(h.sound->waves, QStringList({"abc.wav"}));
        QCOMPARE(f.run().values().letterHits, 1);
        // The entry box received the folded character after the drill emptied it.
        QCOMPARE(f.entryText(), QByteArray("Q"));
        f.control("Button4")->setFocus();
        QTest::keyClick(f.control("Button4"), 'r');  // R is slot 2
        QCOMPARE(f.run().values().letterHits, 2);
        f.setKeyPreview(false);
        QTest::keyClick(f.control("Button4"), 's');
        QCOMPARE(f.run().values().letterHits, 2);
    }

    // The program ends on the window's close (the entry point quits on it):
    // a box raised just before never opens afterwards.
    void closingDropsTheBoxesNotYetOpen() {
        ProgramFolder folder;
        Harness h(folder);
        h.form->show();
        QSignalSpy closed(h.form.get(), &TForm1::closed);
        QTest::mouseClick(h.form->control("Button1"), Qt::LeftButton);  // "请选择打字类型"
        QTest::mouseClick(h.form->control("Button4"), Qt::LeftButton);
        QCOMPARE(closed.count(), 1);
        QCoreApplication::processEvents();
        QVERIFY(h.notifier->shown.empty());
    }

    void closingReleasesTheBuffers() {
        ProgramFolder folder;
        Harness h(folder);
        h.form->show();
        QVERIFY(h.form->dataFiles().buffers[kModeWb].allocated());
        QTest::mouseClick(h.form->control("Button4"), Qt::LeftButton);
        QVERIFY(!h.form->isVisible());
        QVERIFY(!h.form->dataFiles().buffers[kModeWb].allocated());
        QVERIFY(!h.form->dataFiles().buffers[kModePy].allocated());
    }
};

QTEST_MAIN(TestForm)
#include "tst_form.moc"
