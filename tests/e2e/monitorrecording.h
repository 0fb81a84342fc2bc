// A recording of what the private sound server plays (soundserver.sh: its
// default sink is the null sink "rec"), made by parec from the sink's monitor
// as interleaved 16-bit stereo at 44.1 kHz.
#pragma once

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QTest>

#include <cstdint>
#include <cstring>
#include <vector>

namespace tyvarel::test {

// Starts `parec` writing into `file`, with the recorder's latency
// `latencyMs`; true once it writes (it does so every latencyMs).
inline bool StartMonitorRecording(QProcess& parec, const QString& file, int latencyMs) {
    parec.setStandardOutputFile(file);
    parec.start(
        QStringLiteral("parec"),
        {QStringLiteral("-d"), QStringLiteral("rec.monitor"), QStringLiteral("--raw"),
         QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"),
         QStringLiteral("--channels=2"), QStringLiteral("--latency-msec=%1").arg(latencyMs)});
    return parec.waitForStarted() &&
           QTest::qWaitFor([&] { return QFileInfo(file).size() > 0; }, 10000);
}

// The frames recorded into `file`, interleaved.
inline std::vector<std::int16_t> RecordedFrames(const QString& file) {
    QFile raw(file);
    if (!raw.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = raw.readAll();
    std::vector<std::int16_t> frames(static_cast<std::size_t>(bytes.size()) / 4 * 2);
    std::memcpy(frames.data(), bytes.constData(), frames.size() * 2);
    return frames;
}

}  // namespace tyvarel::test
