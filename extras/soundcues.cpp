#include "extras/soundcues.h"

#include <utility>

namespace tyvarel {

SoundCues::SoundCues(MusicOutput& music, KeySoundOutput& keySound, std::function<QString()> folder,
                     std::function<void(const QString&)> reportError)
    : music_(music),
      keySound_(keySound),
      folder_(std::move(folder)),
      reportError_(std::move(reportError)) {}

void SoundCues::PlayMusic(const QString& name) {
    waiting_.clear();  // a later request wins over one still waiting
    if (music_.musicMode() == MusicOutput::MusicMode::kPlaying) music_.stopMusic();
    QString error;
    if (!music_.openMusic(folder_() + name, &error)) {
        if (!reported_) {
            reported_ = true;
            reportError_(error);
        }
        return;
    }
    music_.playMusic();
}

void SoundCues::playMusicWhenReady(QObject* context, const QString& name) {
    waiting_ = name;
    keySound_.whenReady(context, [] {});
    music_.whenReady(context, [this] {
        const QString waiting = std::exchange(waiting_, QString());
        if (!waiting.isEmpty()) PlayMusic(waiting);
    });
}

void SoundCues::loopMusic() {
    if (music_.musicMode() == MusicOutput::MusicMode::kStopped) music_.playMusic();
}

void SoundCues::PlayKeySound() { keySound_.playWave(folder_() + QStringLiteral("abc.wav")); }

}  // namespace tyvarel
