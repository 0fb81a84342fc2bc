#include "extras/music.h"

#include <utility>

namespace tyvarel {

Music::Music(SoundOutput& output, std::function<QString()> folder,
             std::function<void(const QString&)> reportError)
    : output_(output), folder_(std::move(folder)), reportError_(std::move(reportError)) {}

void Music::PlayMusic(const QString& name) {
    waiting_.clear();  // a later request wins over one still waiting
    if (output_.musicMode() == SoundOutput::MusicMode::kPlaying) output_.stopMusic();
    QString error;
    if (!output_.openMusic(folder_() + name, &error)) {
        if (!reported_) {
            reported_ = true;
            reportError_(error);
        }
        return;
    }
    output_.playMusic();
}

void Music::playMusicWhenReady(QObject* context, const QString& name) {
    waiting_ = name;
    output_.whenReady(context, [this] {
        const QString waiting = std::exchange(waiting_, QString());
        if (!waiting.isEmpty()) PlayMusic(waiting);
    });
}

void Music::Timer2Timer() {
    if (output_.musicMode() == SoundOutput::MusicMode::kStopped) output_.playMusic();
}

void Music::PlayKeySound() { output_.playWave(folder_() + QStringLiteral("abc.wav")); }

}  // namespace tyvarel
