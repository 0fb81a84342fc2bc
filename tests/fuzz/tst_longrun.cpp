// Long use of one window: a 5-hour run driven tick by tick, and a soak of
// many keys (10^6 by default, TYVAREL_SOAK_KEYS to change) across all the
// modes. Counts must come out exact and the anonymous resident memory must
// stay flat (within 1 MB).
// Keys are real key events sent to the focused control, so they take the
// program's own routes (the key preview, the entry box).
#include <QFile>
#include <QLabel>
#include <QPixmapCache>
#include <QTest>

#include <malloc.h>

#include <memory>

#include "app/Unit1.h"
#include "chardata/gbk.h"
#include "testplatform.h"

using namespace tyvarel;

namespace {

// Under the address sanitizer freed memory waits in quarantine, so the
// resident size grows whatever the program does: memory is only reported there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryMeasurable = false;
#else
constexpr bool kMemoryMeasurable = true;
#endif

// The anonymous part of the resident set: where a leak would show. Pages of
// files (the CJK font's outlines, first drawn late in a run, which the kernel
// maps together with their neighbours) grow with what the page cache holds.
// The drawn slot items are emptied from their bounded cache first, and freed
// memory handed back, so that what stays is what the program holds on to.
long long ResidentKb() {
    QPixmapCache::clear();
    malloc_trim(0);
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("RssAnon:"))
            return line.mid(8).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

}  // namespace

class LongRun : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() {
        form_ = nullptr;
        window_.reset();
    }
    void fiveHourRun();
    void soakOfManyKeysAcrossAllModes();

private:
    void start(int mode, int time);
    // One correct answer for slot 1 of the running mode, as keys; returns how
    // many keys it took.
    int answerSlot1(int mode);

    std::unique_ptr<test::CountingWindow> window_;
    TForm1* form_ = nullptr;
};

void LongRun::init() {
    window_ = std::make_unique<test::CountingWindow>();
    form_ = &window_->form;
    QVERIFY(!form_->quitRequested());
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
}

void LongRun::start(int mode, int time) {
    test::Start(*form_, mode, time);
    QCOMPARE(form_->run().state(), RunState::kRunning);
}

int LongRun::answerSlot1(int mode) {
    const QByteArray keys = IsLetterMode(mode)
                                ? form_->slotText(1).toLower()
                                : test::TypedAnswer(mode, form_->slotArrays()[mode][1].codes[1]);
    QWidget* target = test::KeyTarget(*form_, mode);
    for (char c : keys) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ')) return -1000000;
        test::Press(target, c);
    }
    return keys.size();
}

void LongRun::fiveHourRun() {
    start(0, 7);
    const long long before = ResidentKb();
    int typed = 0;
    for (int tick = 1; tick <= 18000; ++tick) {
        // 45 correct keys a minute: three in every four seconds.
        if (tick % 4 != 0) {
            answerSlot1(0);
            ++typed;
        }
        form_->Timer1Timer();
        const QString clock = qobject_cast<QLabel*>(form_->control("Label7"))->text();
        if (tick == 3600) QCOMPARE(clock, QStringLiteral("1:0:0"));
        if (tick == 17999) {
            QCOMPARE(clock, QStringLiteral("4:59:59"));
            QCOMPARE(form_->run().state(), RunState::kRunning);
        }
    }
    QCOMPARE(form_->run().state(), RunState::kIdle);
    QCOMPARE(qobject_cast<QLabel*>(form_->control("Label7"))->text(), QStringLiteral("5:0:0"));
    QCOMPARE(typed, 13500);
    QCOMPARE(form_->run().values().letterHits, 13500);
    QCOMPARE(window_->sound->waves, 13500LL);
    QCOMPARE(qobject_cast<QLabel*>(form_->control("Label6"))->text(),
             QStringLiteral("大写字母练习：速度：45字/分"));
    // A tick more changes nothing: the clock is off.
    QVERIFY(!form_->timer1().isActive());
    const long long after = ResidentKb();
    qInfo("18000 ticks, 13500 keys; resident %lld kB at the start, %lld kB at the end", before,
          after);
    QVERIFY2(!kMemoryMeasurable || after - before < 1024,
             qPrintable(QStringLiteral("%1 kB -> %2 kB").arg(before).arg(after)));
    QCoreApplication::processEvents();  // boxes open once the handlers are done
    QVERIFY(window_->harness.notifier->shown.empty());
}

void LongRun::soakOfManyKeysAcrossAllModes() {
    const long long total = qEnvironmentVariableIsSet("TYVAREL_SOAK_KEYS")
                                ? qEnvironmentVariable("TYVAREL_SOAK_KEYS").toLongLong()
                                : 1000000;
    const long long perMode = total / kModeCount;
    long long keys = 0;
    long long answers = 0;
    long long baseline = -1;
    for (int pass = 0; pass < 2; ++pass) {
        // The first pass warms every mode up (fonts, glyphs, pictures) at a
        // tenth of the keys; memory is measured from its end.
        const long long budget = pass == 0 ? perMode / 10 : perMode;
        for (int mode = 0; mode < kModeCount; ++mode) {
            start(mode, 7);
            long long modeKeys = 0;
            int modeAnswers = 0;
            while (modeKeys < budget) {
                const int typed = answerSlot1(mode);
                QVERIFY2(typed > 0, "a code of letters only");
                modeKeys += typed;
                ++modeAnswers;
                // Every tenth answer a wrong key: a digit (never accepted in the code
                // modes, never shown in the letter modes), a letter in the digit mode.
                // (Not a space: on a focused button it would press the button.)
                if (modeAnswers % 10 == 0) {
                    test::Press(test::KeyTarget(*form_, mode), mode == 2 ? 'x' : '7');
                    // Where every key is an answer (the radicals), the key stays in the box.
                    if (IsCodeMode(mode) && kModes[mode].commit != CommitRule::kEveryKey) {
                        QCOMPARE(form_->entryText(), QByteArray());
                    }
                    ++modeKeys;
                }
                if (modeAnswers % 1000 == 0) QCoreApplication::processEvents();  // let it paint
            }
            const auto& v = form_->run().values();
            QCOMPARE(IsLetterMode(mode) ? v.letterHits : v.codeHits, modeAnswers);
            form_->Timer1Timer();
            form_->Button2Click();
            keys += modeKeys;
            answers += modeAnswers;
        }
        if (pass == 0) baseline = ResidentKb();
    }
    QCOMPARE(window_->sound->waves, answers);
    QVERIFY(keys >= total);
    const long long after = ResidentKb();
    qInfo("%lld keys, %lld answers; resident %lld kB after the warm-up, %lld kB at the end", keys,
          answers, baseline, after);
    QVERIFY2(
        !kMemoryMeasurable || after - baseline < 1024,
        qPrintable(
            QStringLiteral("%1 kB -> %2 kB after %3 keys").arg(baseline).arg(after).arg(keys)));
    QCoreApplication::processEvents();  // boxes open once the handlers are done
    QVERIFY(window_->harness.notifier->shown.empty());
}

QTEST_MAIN(LongRun)
#include "tst_longrun.moc"
