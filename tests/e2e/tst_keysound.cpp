// Every key sound is heard whole, from its first sample: the key-sound player
// plays the build's abc.wav into a real sound server (soundserver.sh: a
// private server whose default sink is the null sink "rec"), parec records
// that sink's monitor, and each sound found in the recording is compared
// sample by sample with the file. Presses come alone, on a stream that has
// played nothing for a while, and in pairs, where the second cuts off the
// first; two calls in one handling (one key replacing two slots) are heard
// as one sound; and after the server has been stopped and started again.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "monitorrecording.h"
#include "sound/keysoundplayer.h"
#include "sound/wavefile.h"

using namespace tyvarel;

namespace {

using Frames = std::vector<std::int16_t>;  // interleaved stereo

// Frames of the file that mark a sound in the recording: a loud stretch
// 14 ms in, past what a sound that starts badly loses (up to one period of
// the sink, about 10 ms), so that every sound heard that long is found, also
// the first of a pair.
constexpr std::size_t kMarkFrame = 600;
constexpr std::size_t kMarkFrames = 64;

bool Same(const Frames& a, std::size_t at, const Frames& b, std::size_t bt, std::size_t frames) {
    for (std::size_t i = 0; i < 2 * frames; ++i) {
        if (std::abs(a[2 * at + i] - b[2 * bt + i]) > 1) return false;
    }
    return true;
}

// One sound found in the recording: where its first frame should lie, and
// from which of the file's frames on it is the file (0: whole).
struct Heard {
    std::size_t start;
    std::size_t wholeFrom;
};

// Every place where `recording` holds the file's mark, with how much of the
// sound before it is the file's own.
std::vector<Heard> FindSounds(const Frames& recording, const Frames& wave) {
    std::vector<Heard> found;
    const std::size_t frames = recording.size() / 2;
    for (std::size_t at = kMarkFrame; at + kMarkFrames <= frames; ++at) {
        if (!Same(recording, at, wave, kMarkFrame, kMarkFrames)) continue;
        const std::size_t start = at - kMarkFrame;
        // The file's head from the last frame that differs on.
        std::size_t wholeFrom = kMarkFrame;
        while (wholeFrom > 0 && Same(recording, start + wholeFrom - 1, wave, wholeFrom - 1, 1))
            --wholeFrom;
        found.push_back({start, wholeFrom});
        at += kMarkFrames;
    }
    return found;
}

const QString kWavePath = QStringLiteral(TYVAREL_PROGRAM_DIR "abc.wav");

}  // namespace

class KeySound : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyPressIsHeardFromItsFirstSample();
    void pressesAreHeardOnceTheServerIsBack();

private:
    // Records the server's sink while `press` plays; checks that `expected`
    // sounds are heard, each whole.
    void checkHeard(const std::function<void()>& press, int expected);

    Frames wave_;
    KeySoundPlayer player_;
};

void KeySound::initTestCase() {
    QFile file(kWavePath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(ParseWave(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                      static_cast<std::size_t>(bytes.size()), kOutputRate, &wave_, nullptr));
    QVERIFY(wave_.size() / 2 > kMarkFrame + kMarkFrames);
    QVERIFY2(player_.audioOpen() && player_.deviceError().isEmpty(),
             qPrintable(QStringLiteral("no sound server: ") + player_.deviceError()));
}

void KeySound::everyPressIsHeardFromItsFirstSample() {
    // Alone, each after the stream has stood idle, and in pairs 20 ms apart,
    // the second cutting off the first.
    checkHeard(
        [this] {
            for (int press = 0; press < 6; ++press) {
                player_.playWave(kWavePath);
                QTest::qWait(300 + 37 * press);
            }
            for (int pair = 0; pair < 3; ++pair) {
                player_.playWave(kWavePath);
                QTest::qWait(20);
                player_.playWave(kWavePath);
                QTest::qWait(300);
            }
            // In one handling, a millisecond apart (the slot between them is
            // redrawn), before the event loop runs again: one whole sound, the
            // first cut off before any of it is heard.
            for (int twice = 0; twice < 3; ++twice) {
                player_.playWave(kWavePath);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                player_.playWave(kWavePath);
                QTest::qWait(300);
            }
        },
        6 + 3 * 2 + 3);
}

void KeySound::pressesAreHeardOnceTheServerIsBack() {
    const QByteArray control = qgetenv("TYVAREL_SOUND_SERVER_CONTROL");
    QVERIFY2(!control.isEmpty(), "not run inside soundserver.sh");
    QCOMPARE(QProcess::execute(QString::fromLocal8Bit(control), {QStringLiteral("stop")}), 0);
    QTest::qWait(1000);
    QCOMPARE(QProcess::execute(QString::fromLocal8Bit(control), {QStringLiteral("start")}), 0);
    // The player finds the server again by itself, within two seconds.
    QTest::qWait(2000);
    checkHeard(
        [this] {
            for (int press = 0; press < 3; ++press) {
                player_.playWave(kWavePath);
                QTest::qWait(300);
            }
        },
        3);
}

void KeySound::checkHeard(const std::function<void()>& press, int expected) {
    const Frames& wave = wave_;
    QTemporaryDir dir;
    const QString recording = dir.filePath(QStringLiteral("rec.raw"));
    QProcess parec;
    QVERIFY(test::StartMonitorRecording(parec, recording, 10));
    QTest::qWait(300);
    press();
    parec.terminate();
    QVERIFY(parec.waitForFinished());

    const Frames frames = test::RecordedFrames(recording);
    const std::vector<Heard> heard = FindSounds(frames, wave);
    QString report;
    int whole = 0;
    for (const Heard& h : heard) {
        report += QStringLiteral(" %1 ms").arg(h.wholeFrom * 1000.0 / kOutputRate, 0, 'f', 1);
        if (h.wholeFrom == 0) ++whole;
    }
    qInfo("%zu sounds heard, the first milliseconds missing of each:%s", heard.size(),
          qPrintable(report));
    QVERIFY2(int(heard.size()) == expected,
             qPrintable(QStringLiteral("%1 sounds heard of %2").arg(heard.size()).arg(expected)));
    QVERIFY2(whole == int(heard.size()),
             qPrintable(QStringLiteral("%1 of %2 sounds whole; missing:%3")
                            .arg(whole)
                            .arg(heard.size())
                            .arg(report)));
}

QTEST_MAIN(KeySound)
#include "tst_keysound.moc"
