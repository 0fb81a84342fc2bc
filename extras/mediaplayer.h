// SoundOutput of our own: libmpg123 decodes the music, the key sound is read
// by wavefile.h, and one thread mixes both into the sound device (ALSA's
// default device, which a sound server takes over). With no device the same
// thread keeps the music's pace in silence, so the states stay the same.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "extras/audiosink.h"
#include "platform/soundoutput.h"

struct mpg123_handle_struct;

namespace tyvarel {

struct Mpg123;

class MediaPlayer : public SoundOutput {
public:
    // Opens a sound device, or gives the reason why there is none.
    using SinkOpener = std::function<std::unique_ptr<AudioSink>(std::string* error)>;

    // Opens nothing yet. The libraries and the sound device are opened on the
    // player's thread after whenReady (once the window it names has been
    // painted), or at once by the first call that needs them.
    explicit MediaPlayer(SinkOpener openSink = OpenAlsaSink);
    // Stops the sound at once: what the device still holds is dropped.
    ~MediaPlayer() override;
    MediaPlayer(const MediaPlayer&) = delete;
    MediaPlayer& operator=(const MediaPlayer&) = delete;

    MusicMode musicMode() const override;
    void stopMusic() override;
    bool openMusic(const QString& path, QString* error) override;
    void playMusic() override;
    void playWave(const QString& path) override;
    // Queued until the device is open. Starts opening it after `context`'s
    // window has been painted once (at the latest a second later), or, when
    // `context` is no widget on screen, as soon as the event loop runs.
    void whenReady(QObject* context, std::function<void()> then) override;

    // True once the player's thread runs: on a device, or silently when there
    // is none.
    bool audioOpen() const { return device().running; }
    // Why the sound is silent (no device), or empty when a device plays it.
    QString deviceError() const { return device().error; }

private:
    struct Device {
        const Mpg123* mpg = nullptr;  // null: libmpg123 could not be loaded
        bool running = false;         // the mixing thread runs
        QString error;                // why there is no device, or no decoder
    };
    // The player's thread: opens the libraries and the device, then mixes.
    void run();
    // Starts the player's thread, unless that has begun; when the device is
    // open already, calls what waits for it.
    void start();
    // The device, once opened: waits for the thread, starting it when nothing has.
    const Device& device() const;
    // Calls what waits for the device (on the thread the player lives on).
    void deliverReady();
    void closeMusic();

    SinkOpener openSink_;
    std::thread thread_;
    std::promise<Device> opened_;
    mutable std::future<Device> opening_;
    mutable Device device_;
    mutable bool ready_ = false;
    // Receives the thread's "opened" on the player's own thread.
    QObject relay_;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> waiting_;
    bool startPlanned_ = false;
    std::unique_ptr<QObject> paintWatch_;  // waits for the window's first paint

    // Shared with the player's thread, under mutex_.
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool quit_ = false;
    AudioSink* sink_ = nullptr;  // the thread's sink, to abandon it at the end
    mpg123_handle_struct* music_ = nullptr;
    bool playing_ = false;
    bool atEnd_ = false;
    // The last key sound, as the device takes it, and how far it has played.
    std::shared_ptr<const std::vector<std::int16_t>> wave_;
    std::size_t wavePlayed_ = 0;

    // The key sound's file, to read it again only when it changes.
    QString wavePath_;
    QDateTime waveModified_;
    qint64 waveSize_ = -1;
};

}  // namespace tyvarel
