#include "sound/mp3player.h"

#include <mpg123.h>

#include <QFileInfo>

#include <cstdio>
#include <limits>

#include "platform/inputfile.h"
#include "sound/dynlib.h"

// The name of a function in the library itself. Where off_t's size depends
// on the large-file setting, mpg123.h renames the functions that take one
// (mpg123_seek becomes mpg123_seek_64) to the variant of the size this build
// compiles with; the name looked up is taken after that renaming, so that it
// always matches the declaration its pointer is typed by.
#define TYVAREL_MPG123_SYMBOL(function) TYVAREL_MPG123_SPELLED(function)
#define TYVAREL_MPG123_SPELLED(function) #function

namespace tyvarel {

struct Mpg123 {
    decltype(&::mpg123_new) create;
    decltype(&::mpg123_delete) destroy;
    decltype(&::mpg123_param) param;
    decltype(&::mpg123_format_none) formatNone;
    decltype(&::mpg123_format) format;
    decltype(&::mpg123_replace_reader_handle) replaceReader;
    decltype(&::mpg123_open_handle) openHandle;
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
        kMpg123Library,
        [](DynamicLibrary& library, Mpg123& t) {
            library.resolve(TYVAREL_MPG123_SYMBOL(mpg123_new), t.create);
            library.resolve(TYVAREL_MPG123_SYMBOL(mpg123_delete), t.destroy);
            library.resolve(TYVAREL_MPG123_SYMBOL(mpg123_param), t.param);
            library.resolve(TYVAREL_MPG123_SYMBOL(mpg123_format_none), t.formatNone);
            library.resolve(TYVAREL_MPG123_SYMBOL(mpg123_format), t.format);
            library.resolve(TYVAREL_MPG123_SYMBOL(mpg123_replace_reader_handle), t.replaceReader);
            library.resolve(TYVAREL_MPG123_SYMBOL(mpg123_open_handle), t.openHandle);
            library.resolve(TYVAREL_MPG123_SYMBOL(mpg123_read), t.read);
            library.resolve(TYVAREL_MPG123_SYMBOL(mpg123_seek), t.seek);
            library.resolve(TYVAREL_MPG123_SYMBOL(mpg123_strerror), t.strerror);
            library.resolve(TYVAREL_MPG123_SYMBOL(mpg123_plain_strerror), t.plainStrerror);
        },
        error);
}

// The decoder reads the music through the program's own file (InputFile),
// which takes any name the system's own calls take: mpg123_open takes a
// narrow one. The decoder owns the file from mpg123_open_handle on and
// closes it with CloseMusicFile.
mpg123_ssize_t ReadMusicFile(void* file, void* into, std::size_t n) {
    return static_cast<mpg123_ssize_t>(
        static_cast<InputFile*>(file)->read(static_cast<char*>(into), static_cast<qint64>(n)));
}

off_t SeekMusicFile(void* file, off_t offset, int whence) {
    const InputFile::From from = whence == SEEK_SET   ? InputFile::From::kStart
                                 : whence == SEEK_CUR ? InputFile::From::kCurrent
                                                      : InputFile::From::kEnd;
    const qint64 at = static_cast<InputFile*>(file)->seek(offset, from);
    // Where off_t is 32 bits, a place beyond its reach is a failed seek.
    return at <= qint64{std::numeric_limits<off_t>::max()} ? static_cast<off_t>(at) : -1;
}

void CloseMusicFile(void* file) { delete static_cast<InputFile*>(file); }

// Opens the regular file at `path` into the decoder; the reason when it fails.
QString OpenMusicFile(const Mpg123& mpg, const QString& path, mpg123_handle* music) {
    auto file = std::make_unique<InputFile>(path);
    if (!file->isOpen() || !file->isRegular()) return QStringLiteral("无法打开音乐文件");
    if (mpg.replaceReader(music, ReadMusicFile, SeekMusicFile, CloseMusicFile) != MPG123_OK)
        return QString::fromUtf8(mpg.strerror(music));
    // From here on the decoder closes the file, also when the open fails.
    if (mpg.openHandle(music, file.release()) != MPG123_OK)
        return QString::fromUtf8(mpg.strerror(music));
    return {};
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
    const QString why = OpenMusicFile(mpg, path, *music);
    if (!why.isEmpty()) {
        mpg.destroy(*music);
        *music = nullptr;
    }
    return why;
}

}  // namespace

std::unique_ptr<AudioSink> OpenMusicSink(std::string* error) {
    return OpenDesktopSink({"Music", kMusicBufferMs}, error);
}

Mp3Player::Mp3Player(SinkOpener openSink) : SoundThread(std::move(openSink)) {}

Mp3Player::~Mp3Player() {
    stop();
    closeMusic();
}

QString Mp3Player::prepare() {
    std::string error;
    mpg_ = OpenMpg123(&error);
    return QString::fromStdString(error);
}

int Mp3Player::fill(std::vector<std::int16_t>& block) {
    std::size_t done = 0;
    const int result = mpg_->read(music_, reinterpret_cast<unsigned char*>(block.data()),
                                  block.size() * sizeof(std::int16_t), &done);
    // The end of the file, or a part that cannot be decoded: stopped.
    if (result != MPG123_OK && result != MPG123_NEW_FORMAT) {
        playing_ = false;
        atEnd_ = true;
    }
    // Only what was decoded: the loop's next pass, written while the sink
    // still plays this one, follows its last frame without a gap.
    return static_cast<int>(done / (2 * sizeof(std::int16_t)));
}

MusicOutput::MusicMode Mp3Player::musicMode() const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (music_ == nullptr) return MusicMode::kNotOpen;
    return playing_ ? MusicMode::kPlaying : MusicMode::kStopped;
}

void Mp3Player::stopMusic() {
    // Once the lock is given back, the thread decodes no more of it.
    std::lock_guard<std::mutex> lock(mutex_);
    playing_ = false;
    dropQueued();
    wake();
}

void Mp3Player::closeMusic() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (music_ == nullptr) return;
    mpg_->destroy(music_);  // only set once the device was opened
    music_ = nullptr;
    playing_ = false;
    // The tail of the last music, still held ahead, is not heard either.
    dropQueued();
    wake();
}

bool Mp3Player::openMusic(const QString& path, QString* error) {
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

void Mp3Player::playMusic() {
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
