// The learner's record as the main window keeps it: each run captured from
// the run and the drills, handed to the recorder at its end and read back
// from the store; the window 练习记录 and its run of weak items.
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include <random>

#include "chardata/recorditems.h"
#include "drills/hints.h"
#include "extras/progresswindow.h"
#include "progress/recorder.h"
#include "progress/weighteddraw.h"
#include "testplatform.h"

using namespace tyvarel;
using namespace tyvarel::test;

namespace {

// A seeded uniform draw that keeps what it gave.
class SeededDraw : public RandomDraw {
public:
    int draw(int n) override {
        const int v = n > 0 ? std::uniform_int_distribution<int>(0, n - 1)(generator) : 0;
        given.push_back(v);
        return v;
    }
    std::mt19937 generator{20261218};
    std::vector<int> given;
};

// A main window recording into a store of its own, on a clock the test moves.
struct Recorded {
    explicit Recorded(std::shared_ptr<RandomDraw> random = std::make_shared<SeededDraw>()) {
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        path = ProgressStore::defaultPath();
        ProgressServices progress;
        progress.recorder = std::make_shared<ProgressRecorder>(path);
        progress.recorder->open();
        progress.steadyMs = [this] { return now; };
        recorder = progress.recorder;
        harness = std::make_unique<Harness>(
            BuiltFolder(),
            Harness::Services{nullptr, nullptr, nullptr, std::move(random), nullptr, progress});
    }
    TForm1& form() { return *harness->form; }
    // The store as another reader finds it once every run handed over is written.
    std::unique_ptr<ProgressStore> store() {
        recorder->flush();
        StoreStatus status;
        auto store = ProgressStore::open(path, status);
        if (!store) qWarning("store: %s", qPrintable(status.message));
        return store;
    }
    // The record index shown in `slot` of `mode`.
    int recordIn(int mode, int slot) {
        const auto items = RecordItems(mode, form().dataFiles());
        const QString shown = FromGbk(form().slotText(slot));
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].item == shown &&
                items[i].code == QString::fromLatin1(form().slotArrays()[mode][slot].codes[1]))
                return static_cast<int>(i);
        return -1;
    }
    void type(const QByteArray& keys) {
        for (char c : keys) Press(form().control("Edit1"), c);
    }

    QTemporaryDir data;
    QString path;
    std::int64_t now = 1000;
    std::shared_ptr<ProgressRecorder> recorder;
    std::unique_ptr<Harness> harness;
};

const ItemStat* Find(const std::vector<ItemStat>& stats, const QString& item) {
    for (const ItemStat& s : stats)
        if (s.item == item) return &s;
    return nullptr;
}

}  // namespace

class TestRecord : public QObject {
    Q_OBJECT
private slots:
    // In 一级简码: an answer with its time from the draw, a hint, a wrong code
    // that shares its first key with one slot's code, one that shares none.
    void levelOneRunKeepsAnswersHintsAndWrongCodes() {
        Recorded r;
        TForm1& f = r.form();
        Start(f, kModeWb1, 0);
        const SlotArrays& s = f.slotArrays();
        const QString first = FromGbk(s[kModeWb1][1].hanzi);
        const QString second = FromGbk(s[kModeWb1][2].hanzi);
        const QByteArray code = s[kModeWb1][1].codes[1].toLower();
        r.now += 1500;
        QTest::keyClick(f.control("Edit1"), Qt::Key_F2);
        QCOMPARE(FromGbk(f.slotText(2)), second);
        r.type(code + code + ' ');  // shares its first key with slot 1's code only
        QTest::keyClick(f.control("Edit1"), Qt::Key_Backspace);
        r.type("zz ");  // no code begins with z
        QTest::keyClick(f.control("Edit1"), Qt::Key_Backspace);
        r.now += 2000;
        r.type(code + ' ');
        QCOMPARE(f.run().values().codeHits, 1);
        f.Timer1Timer();
        f.Timer1Timer();
        f.Button2Click();
        QCOMPARE(qobject_cast<QLabel*>(f.control("Label6"))->text(),
                 QStringLiteral("一级简码练习：速度：30字/分"));

        auto store = r.store();
        QVERIFY(store);
        const auto runs = store->runs(kModeWb1);
        QCOMPARE(runs.size(), std::size_t{1});
        QCOMPARE(runs[0].hits, 1);
        QCOMPARE(runs[0].secondsPractised, 2);
        QCOMPARE(runs[0].speed, 30.0);
        QCOMPARE(runs[0].ending, RunEnding::kEndButton);
        const auto stats = store->itemStats(kModeWb1, -1);
        const ItemStat* answered = Find(stats, first);
        QVERIFY(answered);
        QCOMPARE(answered->answered, 1);
        QCOMPARE(answered->wrong, 1);
        QCOMPARE(answered->meanAnswerMs, 3500.0);
        const ItemStat* hinted = Find(stats, second);
        QVERIFY(hinted);
        QCOMPARE(hinted->hints, 1);
        QCOMPARE(hinted->wrong, 0);
        QCOMPARE(hinted->answered, 0);
        int wrong = 0;
        for (const ItemStat& stat : stats) wrong += stat.wrong;
        QCOMPARE(wrong, 1);  // "ZZ" belongs to no item
    }

    // A pause is no practice: the time from draw to answer leaves it out.
    void pauseIsLeftOutOfTheAnswerTime() {
        Recorded r;
        TForm1& f = r.form();
        Start(f, kModeWb1, 0);
        const QString first = FromGbk(f.slotArrays()[kModeWb1][1].hanzi);
        const QByteArray code = f.slotArrays()[kModeWb1][1].codes[1].toLower();
        r.now += 700;
        f.Button1Click();  // 暂停
        r.now += 60000;
        f.Button1Click();  // 继续
        r.now += 300;
        r.type(code + ' ');
        f.Button2Click();
        auto store = r.store();
        QVERIFY(store);
        const ItemStat* answered = Find(store->itemStats(kModeWb1, -1), first);
        QVERIFY(answered);
        QCOMPARE(answered->meanAnswerMs, 1000.0);
    }

    // In the letter modes a key that matches no slot is kept with the slots shown.
    void letterModeKeepsTheMissedKey() {
        Recorded r;
        TForm1& f = r.form();
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        Start(f, 0, 0);  // A B C D
        Press(KeyTarget(f, 0), 'x');
        Press(KeyTarget(f, 0), 'a');
        QCOMPARE(f.run().values().letterHits, 1);
        f.Timer1Timer();
        f.Button2Click();
        auto store = r.store();
        QVERIFY(store);
        QCOMPARE(store->runs(0).size(), std::size_t{1});
        QCOMPARE(store->runs(0)[0].hits, 1);
        int misses = 0;
        QString missed;
        for (const KeyStat& k : store->keyStats(0)) {
            misses += k.misses;
            if (k.misses > 0) missed = k.key;
        }
        QCOMPARE(misses, 1);
        QVERIFY2(QStringLiteral("ABCD").contains(missed), qPrintable(missed));
    }

    void endingIsKept_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("ending");
        QTest::addColumn<int>("seconds");
        QTest::newRow("End") << "end" << int(RunEnding::kEndButton) << 3;
        QTest::newRow("time up") << "time" << int(RunEnding::kTimeUp) << 60;
        QTest::newRow("window closed") << "close" << int(RunEnding::kWindowClosed) << 3;
        QTest::newRow("window closed while paused")
            << "pause close" << int(RunEnding::kWindowClosed) << 3;
    }
    void endingIsKept() {
        QFETCH(QString, how);
        QFETCH(int, ending);
        QFETCH(int, seconds);
        Recorded r;
        TForm1& f = r.form();
        Start(f, kModeWb1, 0);
        r.type(f.slotArrays()[kModeWb1][3].codes[1].toLower() + ' ');
        for (int tick = 0; tick < 3; ++tick) f.Timer1Timer();
        if (how == "end") f.Button2Click();
        if (how == "time")
            while (f.run().state() == RunState::kRunning) f.Timer1Timer();
        if (how.startsWith("pause")) f.Button1Click();
        if (how.endsWith("close")) f.close();
        auto store = r.store();
        QVERIFY(store);
        const auto runs = store->runs(kModeWb1);
        QCOMPARE(runs.size(), std::size_t{1});
        QCOMPARE(int(runs[0].ending), ending);
        QCOMPARE(runs[0].secondsPractised, seconds);
        QCOMPARE(runs[0].hits, 1);
    }

    // A run with a character mistyped again and again; 练习记录 then shows the
    // run and its weakest item, and 练习弱项 starts a run that draws it far
    // more often than its share, less so as it is answered well. The next
    // normal Start draws uniformly again.
    void weakItemRunFromTheWindow() {
        auto uniform = std::make_shared<SeededDraw>();
        Recorded r(uniform);
        TForm1& f = r.form();
        Start(f, kModeWb1, 0);
        const int weak = r.recordIn(kModeWb1, 1);
        const QByteArray code = f.slotArrays()[kModeWb1][1].codes[1].toLower();
        for (int i = 0; i < 6; ++i) {
            r.type(code + code + ' ');
            QTest::keyClick(f.control("Edit1"), Qt::Key_Backspace);
        }
        QTest::keyClick(f.control("Edit1"), Qt::Key_F1);
        r.now += 9000;
        r.type(code + ' ');
        f.Timer1Timer();
        f.Button2Click();
        r.recorder->flush();

        const auto records = RecordItems(kModeWb1, f.dataFiles());
        f.help().menu()->findChild<QAction*>(QStringLiteral("N6"))->trigger();
        ProgressWindow* window = f.progress().window();
        QVERIFY(window);
        QTRY_VERIFY(window->isVisible());
        QCOMPARE(window->mode(), kModeWb1);
        auto* summary = window->findChild<QLabel*>(QStringLiteral("Summary1"));
        QTRY_VERIFY2(summary->text().startsWith(QStringLiteral("今天：1 次，最快 60 字/分")),
                     qPrintable(summary->text()));
        auto* items = window->findChild<QTreeWidget*>(QStringLiteral("WeakItems"));
        QTRY_VERIFY(items->topLevelItemCount() > 0);
        const auto rows =
            items->findItems(records[static_cast<std::size_t>(weak)].item, Qt::MatchExactly, 0);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0]->text(1), QString::fromLatin1(code));
        QCOMPARE(rows[0]->text(3), QStringLiteral("6"));  // 出错
        QCOMPARE(rows[0]->text(4), QStringLiteral("1"));  // 提示
        QCOMPARE(rows[0]->text(5), QStringLiteral("9.0 秒"));
        auto* button = window->findChild<QPushButton*>(QStringLiteral("PractiseWeak"));
        QVERIFY(button->isEnabled());

        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE(f.run().state(), RunState::kRunning);
        const WeightedDraw* draw = f.progress().weakDraw();
        QVERIFY(draw);
        const int count = RecordCount(f.dataFiles(), kModeWb1);
        const double before = draw->weight(weak);
        QVERIFY(before > 1);
        std::vector<bool> heavy;
        int heavies = 0;
        for (int i = 0; i < count; ++i) {
            heavy.push_back(draw->weight(i) > 1);
            heavies += heavy.back() ? 1 : 0;
        }
        // Answer every slot in turn, quickly and cleanly, and count the draws
        // of the items that weigh more.
        int drawnHeavy = 0;
        int drawn = 0;
        for (int answer = 0; answer < 40; ++answer) {
            const int slot = 1 + answer % 4;
            r.now += 400;
            r.type(f.slotArrays()[kModeWb1][slot].codes[1].toLower() + ' ');
            ++drawn;
            drawnHeavy += heavy[static_cast<std::size_t>(r.recordIn(kModeWb1, slot))] ? 1 : 0;
        }
        QVERIFY2(drawnHeavy * count > 2 * heavies * drawn,
                 qPrintable(QStringLiteral("%1 of %2 draws for %3 of %4 items")
                                .arg(drawnHeavy)
                                .arg(drawn)
                                .arg(heavies)
                                .arg(count)));
        QVERIFY(draw->weight(weak) < before);
        f.Button2Click();
        QVERIFY(!f.progress().weakDraw());

        // A normal Start: each slot holds the record the uniform draw gave.
        uniform->given.clear();
        f.Button1Click();
        QCOMPARE(uniform->given.size(), std::size_t{4});
        for (int slot = 1; slot <= 4; ++slot)
            QCOMPARE(r.recordIn(kModeWb1, slot),
                     uniform->given[static_cast<std::size_t>(slot - 1)]);
    }

    // A record that cannot be kept is told once, in a box after the first
    // run's end; the next run goes on as ever.
    void storeProblemIsToldOnceAtARunsEnd() {
        QTemporaryDir data;
        QFile blocker(data.filePath(QStringLiteral("tyvarel")));  // a file where the folder goes
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        ProgressServices progress;
        progress.recorder = std::make_shared<ProgressRecorder>(ProgressStore::defaultPath());
        progress.recorder->open();
        Harness h(BuiltFolder(),
                  Harness::Services{nullptr, nullptr, nullptr, nullptr, nullptr, progress});
        TForm1& f = *h.form;
        for (int run = 0; run < 2; ++run) {
            Start(f, kModeWb1, 0);
            f.Timer1Timer();
            f.Button2Click();
            progress.recorder->flush();
            QTest::qWait(50);  // the answer's way back, then the box's turn
            QCOMPARE(h.notifier->shown.size(), std::size_t{1});
        }
        QVERIFY2(h.notifier->shown[0].text.contains(QStringLiteral("无法建立练习记录的文件夹")),
                 qPrintable(h.notifier->shown[0].text));
        QCOMPARE(h.notifier->shown[0].caption, QStringLiteral("提示"));
        QCOMPARE(f.run().state(), RunState::kIdle);
    }

    // In 五笔常用 the selected item's decomposition picture stands beside the list.
    void pictureOfTheSelectedItem() {
        Recorded r;
        TForm1& f = r.form();
        Start(f, kModeWb, 0);
        const kytcharset item = f.slotArrays()[kModeWb][1];
        r.type(item.codes[1].left(1).toLower() + "zz ");  // wrong, after its first key
        QTest::keyClick(f.control("Edit1"), Qt::Key_Backspace);
        f.Timer1Timer();
        f.Button2Click();
        f.progress().openWindow();
        ProgressWindow* window = f.progress().window();
        auto* items = window->findChild<QTreeWidget*>(QStringLiteral("WeakItems"));
        QTRY_VERIFY(items->topLevelItemCount() > 0);
        QCOMPARE(items->currentItem()->text(0), FromGbk(item.hanzi));
        auto* picture = window->findChild<QLabel*>(QStringLiteral("ItemPicture"));
        QVERIFY(picture->isVisible());
        const QImage expected = LoadPicture(item.picno, picture->devicePixelRatioF());
        QVERIFY(!expected.isNull());
        QCOMPARE(picture->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                 expected.convertToFormat(QImage::Format_RGB32));
        QVERIFY(
            picture->accessibleName().startsWith(QStringLiteral("拆分图：") + FromGbk(item.hanzi)));
    }

    // An empty record: the window opens at the selected mode and says so.
    void emptyRecordReadsWell() {
        Recorded r;
        TForm1& f = r.form();
        Select(f, kModeWb, -1);
        f.progress().openWindow();
        ProgressWindow* window = f.progress().window();
        QCOMPARE(window->mode(), kModeWb);
        auto* status = window->findChild<QLabel*>(QStringLiteral("Status"));
        QTRY_VERIFY(status->text().contains(QStringLiteral("还没有练习记录")));
        QCOMPARE(window->findChild<QLabel*>(QStringLiteral("Summary3"))->text(),
                 QStringLiteral("全部：没有练习"));
        QVERIFY(!window->findChild<QPushButton*>(QStringLiteral("PractiseWeak"))->isEnabled());
    }
};

QTEST_MAIN(TestRecord)
#include "tst_record.moc"
