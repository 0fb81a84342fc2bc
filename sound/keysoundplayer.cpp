#include "sound/keysoundplayer.h"

#include <QApplication>
#include <QFileInfo>

#include <algorithm>

#include "platform/inputfile.h"
#include "sound/wavefile.h"

namespace tyvarel {

std::unique_ptr<AudioSink> OpenKeySoundSink(std::string* error) {
    return OpenDesktopSink(kKeySoundRequest, error);
}

KeySoundPlayer::KeySoundPlayer(SinkOpener openSink) : SoundThread(std::move(openSink)) {}

int KeySoundPlayer::fill(std::vector<std::int16_t>& block) {
    const std::size_t n = std::min(block.size(), wave_->size() - played_);
    std::copy_n(wave_->data() + played_, n, block.data());
    played_ += n;
    return kBlockFrames;  // the rest silence: the stream runs dry only after it
}

std::shared_ptr<const std::vector<std::int16_t>> KeySoundPlayer::read(const QString& path) {
    const QFileInfo file(path);
    if (read_ && path == readPath_ && file.size() == readSize_ &&
        file.lastModified() == readModified_) {
        return read_;
    }
    const std::optional<QByteArray> bytes = ReadRegularFile(path, qint64(kMaxWaveFileBytes));
    if (!bytes) return nullptr;
    auto next = std::make_shared<std::vector<std::int16_t>>();
    if (!ParseWave(reinterpret_cast<const std::uint8_t*>(bytes->constData()),
                   static_cast<std::size_t>(bytes->size()), kOutputRate, next.get(), nullptr)) {
        return nullptr;
    }
    read_ = std::move(next);
    readPath_ = path;
    readSize_ = file.size();
    readModified_ = file.lastModified();
    return read_;
}

void KeySoundPlayer::playWave(const QString& path) {
    opened();
    auto wave = read(path);
    if (!wave) {
        QApplication::beep();  // the playing one goes on
        return;
    }
    const bool posted = next_ != nullptr;
    next_ = std::move(wave);
    if (!posted) {
        QMetaObject::invokeMethod(
            &starter_, [this] { startNext(); }, Qt::QueuedConnection);
    }
}

void KeySoundPlayer::startNext() {
    // Starting from the top cuts off the key sound that still plays, and
    // what the device holds of it.
    std::lock_guard<std::mutex> lock(mutex_);
    wave_ = std::move(next_);
    next_ = nullptr;
    played_ = 0;
    dropQueued();
    wake();
}

void KeySoundPlayer::setKeysExpected(bool expected) {
    std::lock_guard<std::mutex> lock(mutex_);
    expected_ = expected;
    wake();
}

}  // namespace tyvarel
