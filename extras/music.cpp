#include "music.h"

namespace tyvarel {

Music::Music(SoundOutput& output, std::function<QString()> folder,
             std::function<void(const QString&)> reportError)
    : output_(output), folder_(std::move(folder)), reportError_(std::move(reportError)) {}

void Music::PlayMusic(const QString& name) {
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

void Music::Timer2Timer() {
    if (output_.musicMode() == SoundOutput::MusicMode::kStopped) output_.playMusic();
}

void Music::PlayKeySound() { output_.playWave(folder_() + QStringLiteral("abc.wav")); }

}  // namespace tyvarel
