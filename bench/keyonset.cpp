// The key sound's onset: from the call that plays it to its first loud
// sample in a recording of the sound server, through one of the system's
// sinks and the real key-sound player.
//
//   bench_keyonset RECORDING WAVE SINK [COUNT]
//
// RECORDING is the raw file a recorder writes as it records (parec
// --format=s16le --rate=44100 --channels=2 --raw --latency-msec=5); WAVE the
// key sound; SINK a name of keyonset.h. Before each of COUNT (20) key sounds,
// 400 ms apart, it reads how much has been recorded; at the end it prints,
// for each, the time from there to the first sample louder than 300, then
// the median and the largest, in ms. The recorder's own lag (its write
// interval, 5 ms) counts in: the figures are upper bounds. bench/keyonset.sh
// runs it with a private server, natively or under Wine.
#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/keyonset.h"
#include "platform/inputfile.h"
#include "sound/keysoundplayer.h"

using namespace tyvarel;

namespace {

constexpr qint64 kFrameBytes = 4;
constexpr int kLoud = 300;

qint64 RecordedFrames(const QString& recording) {
    return InputFile(recording).size() / kFrameBytes;
}

// The milliseconds from each mark to the first loud sample after it; -1 where none.
std::vector<double> Onsets(const QString& recording, const std::vector<qint64>& marks) {
    const QByteArray raw = ReadRegularFile(recording, qint64{1} << 30).value_or(QByteArray());
    const auto* samples = reinterpret_cast<const qint16*>(raw.constData());
    const qint64 frames = raw.size() / kFrameBytes;
    std::vector<double> onsets;
    for (std::size_t k = 0; k < marks.size(); ++k) {
        const qint64 end = k + 1 < marks.size() ? marks[k + 1] : frames;
        double onset = -1;
        for (qint64 f = marks[k]; f < end && f < frames; ++f) {
            if (std::abs(samples[2 * f]) > kLoud) {
                onset = double(f - marks[k]) * 1000 / kOutputRate;
                break;
            }
        }
        onsets.push_back(onset);
    }
    return onsets;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const SinkOpener sink = argc >= 4 ? bench::KeySink(argv[3]) : nullptr;
    if (!sink) {
        std::string names;
        for (const std::string& name : bench::KeySinkNames()) names += " " + name;
        std::fprintf(stderr, "usage: bench_keyonset RECORDING WAVE SINK [COUNT]; sinks:%s\n",
                     names.c_str());
        return 2;
    }
    const QString recording = QString::fromLocal8Bit(argv[1]);
    const QString wave = QString::fromLocal8Bit(argv[2]);
    const int count = argc >= 5 ? std::atoi(argv[4]) : 20;
    KeySoundPlayer player(sink);
    if (!player.deviceError().isEmpty()) {
        std::fprintf(stderr, "bench_keyonset: no sink: %s\n", qPrintable(player.deviceError()));
        return 1;
    }
    QThread::msleep(500);
    std::vector<qint64> marks;
    for (int i = 0; i < count; ++i) {
        marks.push_back(RecordedFrames(recording));
        player.playWave(wave);
        QThread::msleep(400);
    }
    QThread::msleep(300);
    std::vector<double> onsets = Onsets(recording, marks);
    for (double onset : onsets) std::printf("%.1f ", onset);
    onsets.erase(std::remove(onsets.begin(), onsets.end(), -1.0), onsets.end());
    std::sort(onsets.begin(), onsets.end());
    if (onsets.empty()) {
        std::printf("\nno key sound recorded\n");
        return 1;
    }
    std::printf("\n%s: key sounds %zu of %d, median %.1f ms, max %.1f ms\n", argv[3], onsets.size(),
                count, onsets[(onsets.size() - 1) / 2], onsets.back());
    return 0;
}
