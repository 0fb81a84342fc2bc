// The music loop is seamless: the real music player and the loop of the
// window's one-second timer (SoundCues::loopMusic) play a short tone into a
// real sound server (soundserver.sh: a private server whose default sink is
// the null sink "rec"), and parec records that sink's monitor across several
// restarts. The tone holds a whole number of its periods, so that pass
// after pass it goes on as one tone: any stretch of near-silence between its
// first and last sample is a gap the restart left.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <cstdint>
#include <vector>

#include "extras/soundcues.h"
#include "monitorrecording.h"
#include "mp3encoder.h"
#include "sound/keysoundplayer.h"
#include "sound/mp3player.h"

using namespace tyvarel;

namespace {

// One pass: 2.5 s, longer than the music held ahead in the server (2 s), so
// that the loop's tick, once a second, restarts it before what is held has
// played, as it does the real music; 368 frames past a whole block of the
// player (1,024 frames); 1,100 periods of the tone (437 Hz).
constexpr int kPassFrames = 108 * 1024 + 368;
constexpr int kPeriods = 1100;
constexpr int kQuiet = 4;  // a sample this near zero is silent

std::vector<unsigned char> ToneMp3() {
    soundtool::Stereo tone;
    for (int f = 0; f < kPassFrames; ++f) {
        const float v = 0.3f * float(std::sin(2 * M_PI * kPeriods * f / kPassFrames));
        tone.left.push_back(v);
        tone.right.push_back(v);
    }
    return soundtool::EncodeMp3(tone);
}

}  // namespace

class MusicLoop : public QObject {
    Q_OBJECT
private slots:
    void theLoopGoesOnWithoutAGap();
};

void MusicLoop::theLoopGoesOnWithoutAGap() {
    QTemporaryDir dir;
    const std::vector<unsigned char> mp3 = ToneMp3();
    QVERIFY(!mp3.empty());
    QFile file(dir.filePath(QStringLiteral("tone.mp3")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(reinterpret_cast<const char*>(mp3.data()), qint64(mp3.size())),
             qint64(mp3.size()));
    file.close();

    Mp3Player player;
    KeySoundPlayer keys;
    QVERIFY2(player.audioOpen() && player.deviceError().isEmpty(),
             qPrintable(QStringLiteral("no sound server: ") + player.deviceError()));
    const QString folder = dir.path() + QLatin1Char('/');
    QStringList errors;
    SoundCues cues(
        player, keys, [folder] { return folder; }, [&](const QString& m) { errors << m; });

    const QString recording = dir.filePath(QStringLiteral("rec.raw"));
    QProcess parec;
    QVERIFY(test::StartMonitorRecording(parec, recording, 20));
    // As the window does: the music, and the loop's tick once a second.
    QTimer loop;
    loop.setInterval(1000);
    QObject::connect(&loop, &QTimer::timeout, [&] { cues.loopMusic(); });
    cues.PlayMusic(QStringLiteral("tone.mp3"));
    loop.start();
    QTest::qWait(8500);                          // three restarts
    cues.PlayMusic(QStringLiteral("none.mp3"));  // stops it: no file of that name
    QTest::qWait(300);
    parec.terminate();
    QVERIFY(parec.waitForFinished());
    QVERIFY(errors.size() == 1 && errors.first().contains(QStringLiteral("none.mp3")));

    const std::vector<std::int16_t> frames = test::RecordedFrames(recording);
    const auto silent = [&](std::size_t f) {
        return std::abs(frames[2 * f]) <= kQuiet && std::abs(frames[2 * f + 1]) <= kQuiet;
    };
    std::size_t first = 0;
    std::size_t last = frames.size() / 2;
    while (first < last && silent(first)) ++first;
    while (last > first && silent(last - 1)) --last;
    const double heardS = double(last - first) / 44100;
    QVERIFY2(heardS > 3 * double(kPassFrames) / 44100,
             qPrintable(QStringLiteral("%1 s heard").arg(heardS)));
    // The tone crosses zero in a sample or two; a gap is a run of silence.
    QStringList gaps;
    std::size_t run = 0;
    for (std::size_t f = first; f <= last; ++f) {
        if (f < last && silent(f)) {
            ++run;
            continue;
        }
        if (run >= 8) {
            gaps << QStringLiteral("%1 s (%2 frames)")
                        .arg(double(f - run - first) / 44100, 0, 'f', 3)
                        .arg(run);
        }
        run = 0;
    }
    qInfo("%.2f s of music heard, %lld gaps", heardS, static_cast<long long>(gaps.size()));
    QVERIFY2(gaps.isEmpty(),
             qPrintable(QStringLiteral("gaps at ") + gaps.join(QStringLiteral(", "))));
}

QTEST_MAIN(MusicLoop)
#include "tst_musicloop.moc"
