#include "extras/soundcues.h"

#include <QDir>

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
    // The path in the system's own form, as the failure's box shows it to
    // the learner (C:\用户\… on Windows); every file call takes it so.
    if (!music_.openMusic(QDir::toNativeSeparators(folder_() + name), &error)) {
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
