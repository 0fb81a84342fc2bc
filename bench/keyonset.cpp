// The key sound's onset: from the call that plays it to its first loud
// sample in a recording of the sound server, through one of the system's
// sinks and the real key-sound player.
//
//   bench_keyonset RECORDING WAVE SINK [COUNT] [APART_MS]
//
// RECORDING is the raw file a recorder writes as it records (parec
// --format=s16le --rate=44100 --channels=2 --raw --latency-msec=5); WAVE the
// key sound; SINK a name of keyonset.h. Before each of COUNT (20) key sounds,
// APART_MS (400) apart, it reads how much has been recorded; at the end it
// prints, for each, the time from there to the first sample louder than 300,
// then the median and the largest, in ms, and the loudest sample recorded:
// with key sounds closer than their length, a new one must cut off the last,
// so the loudest stays the wave's own, where two mixed would be up to twice
// as loud. Last, how long each sound was heard (from its first to its last
// sample louder than 300) against the file's own: a server that loses the
// head of a sound shortens it, where the samples cannot be compared (a
// server that resamples). The recorder's own lag (its write
// interval, 5 ms) counts in: the figures are upper bounds. The player is
// told that keys are expected, as during a run; with IDLE=1 in the
// environment it is not (its stream stands by between the sounds, as
// outside a run). bench/keyonset.sh runs it with a private server,
// natively or under Wine.
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/keyonset.h"
#include "platform/inputfile.h"
#include "sound/keysoundplayer.h"
#include "sound/wavefile.h"

using namespace tyvarel;

namespace {

constexpr qint64 kFrameBytes = 4;
constexpr int kLoud = 300;

qint64 RecordedFrames(const QString& recording) {
    return InputFile(recording).size() / kFrameBytes;
}

// The milliseconds from each mark to the first loud sample after it; -1 where
// none. `lengths`: from there to the last loud sample before the next mark.
std::vector<double> Onsets(const QString& recording, const std::vector<qint64>& marks,
                           std::vector<double>* lengths) {
    const QByteArray raw = ReadRegularFile(recording, qint64{1} << 30).value_or(QByteArray());
    const auto* samples = reinterpret_cast<const qint16*>(raw.constData());
    const qint64 frames = raw.size() / kFrameBytes;
    std::vector<double> onsets;
    for (std::size_t k = 0; k < marks.size(); ++k) {
        const qint64 end = std::min(k + 1 < marks.size() ? marks[k + 1] : frames, frames);
        qint64 first = -1;
        qint64 last = -1;
        for (qint64 f = marks[k]; f < end; ++f) {
            if (std::abs(samples[2 * f]) <= kLoud) continue;
            if (first < 0) first = f;
            last = f;
        }
        onsets.push_back(first < 0 ? -1 : double(first - marks[k]) * 1000 / kOutputRate);
        if (first >= 0) lengths->push_back(double(last - first) * 1000 / kOutputRate);
    }
    return onsets;
}

// The wave's own length by the same measure, in ms.
double WaveLength(const QString& path) {
    const QByteArray bytes = ReadRegularFile(path, qint64{1} << 24).value_or(QByteArray());
    std::vector<std::int16_t> wave;
    if (!ParseWave(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                   static_cast<std::size_t>(bytes.size()), kOutputRate, &wave, nullptr))
        return -1;
    std::size_t first = wave.size(), last = 0;
    for (std::size_t f = 0; f < wave.size() / 2; ++f) {
        if (std::abs(wave[2 * f]) <= kLoud) continue;
        first = std::min(first, f);
        last = f;
    }
    return first < last ? double(last - first) * 1000 / kOutputRate : -1;
}

// Waits with the event loop running, which starts the key sounds asked for.
void Wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

int Loudest(const QString& recording) {
    const QByteArray raw = ReadRegularFile(recording, qint64{1} << 30).value_or(QByteArray());
    const auto* samples = reinterpret_cast<const qint16*>(raw.constData());
    int loudest = 0;
    for (qsizetype i = 0; i < raw.size() / 2; ++i)
        loudest = std::max(loudest, std::abs(int(samples[i])));
    return loudest;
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
    const int apartMs = argc >= 6 ? std::atoi(argv[5]) : 400;
    KeySoundPlayer player(sink);
    if (!player.deviceError().isEmpty()) {
        std::fprintf(stderr, "bench_keyonset: no sink: %s\n", qPrintable(player.deviceError()));
        return 1;
    }
    player.setKeysExpected(qEnvironmentVariableIsEmpty("IDLE"));
    Wait(500);
    std::vector<qint64> marks;
    for (int i = 0; i < count; ++i) {
        marks.push_back(RecordedFrames(recording));
        player.playWave(wave);
        Wait(apartMs);
    }
    Wait(500);
    std::vector<double> lengths;
    std::vector<double> onsets = Onsets(recording, marks, &lengths);
    for (double onset : onsets) std::printf("%.1f ", onset);
    onsets.erase(std::remove(onsets.begin(), onsets.end(), -1.0), onsets.end());
    std::sort(onsets.begin(), onsets.end());
    if (onsets.empty()) {
        std::printf("\nno key sound recorded\n");
        return 1;
    }
    std::sort(lengths.begin(), lengths.end());
    std::printf(
        "\n%s: key sounds %zu of %d, median %.1f ms, max %.1f ms; loudest sample %d; "
        "heard for %.1f–%.1f ms (the file %.1f ms)\n",
        argv[3], onsets.size(), count, onsets[(onsets.size() - 1) / 2], onsets.back(),
        Loudest(recording), lengths.front(), lengths.back(), WaveLength(wave));
    return 0;
}
