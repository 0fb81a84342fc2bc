#include "sound/musicplayer.h"

// On 64-bit Linux off_t is 64 bits: the library's plain names are the ones to use.
#define MPG123_NO_LARGENAME
#include <mpg123.h>

#include <QFile>
#include <QFileInfo>

#include <cstdio>

#include "sound/dynlib.h"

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

// The music held ahead in the sound server: a stall of the program up to
// this long is not heard.
constexpr int kMusicBufferMs = 2000;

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

// Opens `path` for decoding into the sinks' format; the reason when it
// cannot be opened. A file that opens but holds no sound the decoder can
// play (an empty file, text, a wave) opens all the same: it plays to its end
// at once, so the player stands stopped, and each start of the music loop
// passes without a message.
QString OpenDecoder(const Mpg123& mpg, const QString& path, mpg123_handle** music) {
    int result = MPG123_OK;
    *music = mpg.create(nullptr, &result);
    if (*music == nullptr) return QString::fromUtf8(mpg.plainStrerror(result));
    mpg.param(*music, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Whatever the file holds, the decoder gives the device's format.
    mpg.formatNone(*music);
    mpg.format(*music, kOutputRate, MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg.open(*music, QFile::encodeName(path).constData()) == MPG123_OK) return {};
    const QString why = QString::fromUtf8(mpg.strerror(*music));
    mpg.destroy(*music);
    *music = nullptr;
    return why;
}

}  // namespace

std::unique_ptr<AudioSink> OpenMusicSink(std::string* error) {
    return OpenDesktopSink({"Music", kMusicBufferMs}, error);
}

MusicPlayer::MusicPlayer(SinkOpener openSink) : SoundThread(std::move(openSink)) {}

MusicPlayer::~MusicPlayer() {
    stop();
    closeMusic();
}

QString MusicPlayer::prepare() {
    std::string error;
    mpg_ = OpenMpg123(&error);
    return QString::fromStdString(error);
}

void MusicPlayer::fill(std::vector<std::int16_t>& block) {
    std::size_t done = 0;
    const int result = mpg_->read(music_, reinterpret_cast<unsigned char*>(block.data()),
                                  block.size() * sizeof(std::int16_t), &done);
    // The end of the file, or a part that cannot be decoded: stopped.
    if (result != MPG123_OK && result != MPG123_NEW_FORMAT) {
        playing_ = false;
        atEnd_ = true;
    }
}

MusicOutput::MusicMode MusicPlayer::musicMode() const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (music_ == nullptr) return MusicMode::kNotOpen;
    return playing_ ? MusicMode::kPlaying : MusicMode::kStopped;
}

void MusicPlayer::stopMusic() {
    // Once the lock is given back, the thread decodes no more of it.
    std::lock_guard<std::mutex> lock(mutex_);
    playing_ = false;
    dropQueued();
    wake();
}

void MusicPlayer::closeMusic() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (music_ == nullptr) return;
    mpg_->destroy(music_);  // only set once the device was opened
    music_ = nullptr;
    playing_ = false;
    // The tail of the last music, still held ahead, is not heard either.
    dropQueued();
    wake();
}

bool MusicPlayer::openMusic(const QString& path, QString* error) {
    closeMusic();
    if (!QFileInfo(path).isFile()) {
        if (error) *error = QStringLiteral("无法打开音乐文件：%1").arg(path);
        return false;
    }
    if (opened(); mpg_ == nullptr) {
        if (error) *error = QStringLiteral("无法播放 %1：%2").arg(path, deviceError());
        return false;
    }
    mpg123_handle* music = nullptr;
    const QString why = OpenDecoder(*mpg_, path, &music);
    if (!why.isEmpty()) {
        if (error) *error = QStringLiteral("无法播放 %1：%2").arg(path, why);
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    music_ = music;
    atEnd_ = false;
    return true;
}

void MusicPlayer::playMusic() {
    // Playing once, from the start when it stands at its end: the loop tick
    // starts it again there.
    std::lock_guard<std::mutex> lock(mutex_);
    if (music_ == nullptr) return;
    if (atEnd_) {
        mpg_->seek(music_, 0, SEEK_SET);
        atEnd_ = false;
    }
    playing_ = true;
    wake();
}

}  // namespace tyvarel
