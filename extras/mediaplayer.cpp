#include "extras/mediaplayer.h"

// On 64-bit Linux off_t is 64 bits: the library's plain names are the ones to use.
#define MPG123_NO_LARGENAME
#include <mpg123.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

#include "extras/dynlib.h"
#include "extras/firstpaint.h"
#include "extras/wavefile.h"

namespace tyvarel {

struct Mpg123 {
    decltype(&::mpg123_new) create;
    decltype(&::mpg123_delete) destroy;
    decltype(&::mpg123_param) param;
    decltype(&::mpg123_format_none) formatNone;
    decltype(&::mpg123_format) format;
    decltype(&::mpg123_open) open;
    decltype(&::mpg123_read) read;
    decltype(&::mpg123_seek) seek;
    decltype(&::mpg123_strerror) strerror;
    decltype(&::mpg123_plain_strerror) plainStrerror;
};

namespace {

// Frames mixed at a time: 23 ms, so a key sound follows its key at once.
constexpr int kBlockFrames = 1024;

// libmpg123, opened on the player's thread (once per process).
const Mpg123* OpenMpg123(std::string* error) {
    return OpenOnce<Mpg123>(
        "libmpg123.so.0",
        [](DynamicLibrary& library, Mpg123& t) {
            library.resolve("mpg123_new", t.create);
            library.resolve("mpg123_delete", t.destroy);
            library.resolve("mpg123_param", t.param);
            library.resolve("mpg123_format_none", t.formatNone);
            library.resolve("mpg123_format", t.format);
            library.resolve("mpg123_open", t.open);
            library.resolve("mpg123_read", t.read);
            library.resolve("mpg123_seek", t.seek);
            library.resolve("mpg123_strerror", t.strerror);
            library.resolve("mpg123_plain_strerror", t.plainStrerror);
        },
        error);
}

// Adds `from` into `to`, clipped to 16 bits.
void Mix(std::int16_t* to, const std::int16_t* from, std::size_t samples) {
    for (std::size_t i = 0; i < samples; ++i) {
        to[i] = static_cast<std::int16_t>(std::clamp(to[i] + from[i], -32768, 32767));
    }
}

// Refuses, once at the open, a file that yields no sound at its start, rather
// than stopping silently at every loop tick; then stands at its start again.
QString Probe(const Mpg123& mpg, mpg123_handle* music) {
    unsigned char probe[4 * kBlockFrames];
    std::size_t done = 0;
    int result = MPG123_NEW_FORMAT;
    // The first read may only announce the format.
    for (int i = 0; i < 2 && result == MPG123_NEW_FORMAT && done == 0; ++i) {
        result = mpg.read(music, probe, sizeof probe, &done);
    }
    if (done == 0 || (result != MPG123_OK && result != MPG123_NEW_FORMAT)) {
        return result == MPG123_DONE || result == MPG123_OK || result == MPG123_NEW_FORMAT
                   ? QStringLiteral("没有可播放的声音")
                   : QString::fromUtf8(mpg.strerror(music));
    }
    if (mpg.seek(music, 0, SEEK_SET) < 0) return QString::fromUtf8(mpg.strerror(music));
    return {};
}

}  // namespace

MediaPlayer::MediaPlayer(SinkOpener openSink)
    : openSink_(std::move(openSink)), opening_(opened_.get_future()) {}

void MediaPlayer::start() {
    if (ready_) {
        deliverReady();  // opened meanwhile by a call that needed it
        return;
    }
    if (thread_.joinable()) return;
    thread_ = std::thread([this] { run(); });
}

void MediaPlayer::whenReady(QObject* context, std::function<void()> then) {
    if (ready_) {
        then();
        return;
    }
    waiting_.emplace_back(context, std::move(then));
    if (startPlanned_) return;
    startPlanned_ = true;
    // Loading the libraries and opening the device (with a sound server:
    // connecting to it) competes with showing the window, even on a thread
    // of its own; so a window on screen is painted first, otherwise the
    // opening starts once the event loop runs.
    paintWatch_ = StartAfterFirstPaint(&relay_, context, [this] { start(); });
}

void MediaPlayer::deliverReady() {
    device();
    auto waiting = std::exchange(waiting_, {});
    for (auto& [context, then] : waiting) {
        if (context) then();
    }
}

const MediaPlayer::Device& MediaPlayer::device() const {
    if (!ready_) {
        if (!thread_.joinable()) const_cast<MediaPlayer*>(this)->start();
        device_ = opening_.get();
        ready_ = true;
    }
    return device_;
}

void MediaPlayer::run() {
    Device device;
    std::string error;
    device.mpg = OpenMpg123(&error);
    if (device.mpg == nullptr) device.error = QString::fromStdString(error);
    error.clear();
    std::unique_ptr<AudioSink> sink = openSink_ ? openSink_(&error) : nullptr;
    if (sink == nullptr) {
        // No sound device: the music keeps its pace in silence.
        if (device.error.isEmpty()) device.error = QString::fromStdString(error);
        sink = std::make_unique<SilentSink>();
    }
    device.running = true;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        sink_ = sink.get();
    }
    opened_.set_value(device);
    // The relay outlives this thread: the destructor joins it first.
    QMetaObject::invokeMethod(
        &relay_, [this] { deliverReady(); }, Qt::QueuedConnection);

    std::vector<std::int16_t> block(kBlockFrames * 2);
    const std::size_t blockBytes = block.size() * sizeof(std::int16_t);
    while (true) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] {
                return quit_ || playing_ || (wave_ && wavePlayed_ < wave_->size());
            });
            if (quit_) break;
            std::fill(block.begin(), block.end(), 0);
            if (playing_) {
                std::size_t done = 0;
                const int result = device.mpg->read(
                    music_, reinterpret_cast<unsigned char*>(block.data()), blockBytes, &done);
                // The end of the file, or a part that cannot be decoded: stopped.
                if (result != MPG123_OK && result != MPG123_NEW_FORMAT) {
                    playing_ = false;
                    atEnd_ = true;
                }
            }
            if (wave_ && wavePlayed_ < wave_->size()) {
                const std::size_t n = std::min(block.size(), wave_->size() - wavePlayed_);
                Mix(block.data(), wave_->data() + wavePlayed_, n);
                wavePlayed_ += n;
            }
        }
        // Outside the lock: the device takes the block at the pace it plays.
        if (!sink->write(block.data(), kBlockFrames)) {
            std::lock_guard<std::mutex> lock(mutex_);
            sink_ = nullptr;
            sink = std::make_unique<SilentSink>();
            sink_ = sink.get();
            if (quit_) sink_->abandon();
        }
    }
    // The sink closes here, dropping what it still holds.
}

MediaPlayer::~MediaPlayer() {
    if (thread_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            quit_ = true;
            if (sink_ != nullptr) sink_->abandon();  // a write that waits returns
        }
        wake_.notify_one();
        thread_.join();
    }
    closeMusic();
}

SoundOutput::MusicMode MediaPlayer::musicMode() const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (music_ == nullptr) return MusicMode::kNotOpen;
    return playing_ ? MusicMode::kPlaying : MusicMode::kStopped;
}

void MediaPlayer::stopMusic() {
    // Once the lock is given back, the thread decodes no more of it.
    std::lock_guard<std::mutex> lock(mutex_);
    playing_ = false;
}

void MediaPlayer::closeMusic() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (music_ == nullptr) return;
    device_.mpg->destroy(music_);  // only set once the device was opened
    music_ = nullptr;
    playing_ = false;
}

bool MediaPlayer::openMusic(const QString& path, QString* error) {
    closeMusic();
    if (!QFileInfo(path).isFile()) {
        if (error) *error = QStringLiteral("无法打开音乐文件：%1").arg(path);
        return false;
    }
    const Device& d = device();
    if (d.mpg == nullptr) {
        if (error) *error = QStringLiteral("无法播放 %1：%2").arg(path, d.error);
        return false;
    }
    const Mpg123& mpg = *d.mpg;
    int result = MPG123_OK;
    mpg123_handle* music = mpg.create(nullptr, &result);
    QString why;
    if (music == nullptr) {
        why = QString::fromUtf8(mpg.plainStrerror(result));
    } else {
        mpg.param(music, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
        // Whatever the file holds, the decoder gives the device's format.
        mpg.formatNone(music);
        mpg.format(music, kOutputRate, MPG123_STEREO, MPG123_ENC_SIGNED_16);
        if (mpg.open(music, QFile::encodeName(path).constData()) != MPG123_OK) {
            why = QString::fromUtf8(mpg.strerror(music));
        } else {
            why = Probe(mpg, music);
        }
    }
    if (!why.isEmpty()) {
        if (music != nullptr) mpg.destroy(music);
        if (error) *error = QStringLiteral("无法播放 %1：%2").arg(path, why);
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    music_ = music;
    atEnd_ = false;
    return true;
}

void MediaPlayer::playMusic() {
    // Playing once, from the start when it stands at its end: the loop tick
    // starts it again there.
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (music_ == nullptr) return;
        if (atEnd_) {
            device_.mpg->seek(music_, 0, SEEK_SET);
            atEnd_ = false;
        }
        playing_ = true;
    }
    wake_.notify_one();
}

void MediaPlayer::playWave(const QString& path) {
    const QFileInfo file(path);
    device();
    const bool same = wave_ && path == wavePath_ && file.size() == waveSize_ &&
                      file.lastModified() == waveModified_;
    std::shared_ptr<const std::vector<std::int16_t>> wave = wave_;
    if (!same) {
        QFile in(path);
        auto next = std::make_shared<std::vector<std::int16_t>>();
        if (!file.isFile() || file.size() > qint64(kMaxWaveFileBytes) ||
            !in.open(QIODevice::ReadOnly)) {
            QApplication::beep();
            return;
        }
        const QByteArray bytes = in.read(kMaxWaveFileBytes);
        if (!ParseWave(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                       static_cast<std::size_t>(bytes.size()), kOutputRate, next.get(), nullptr)) {
            QApplication::beep();  // the playing one goes on
            return;
        }
        wave = std::move(next);
        wavePath_ = path;
        waveSize_ = file.size();
        waveModified_ = file.lastModified();
    }
    {
        // Starting from the top cuts off the key sound that still plays.
        std::lock_guard<std::mutex> lock(mutex_);
        wave_ = std::move(wave);
        wavePlayed_ = 0;
    }
    wake_.notify_one();
}

}  // namespace tyvarel
