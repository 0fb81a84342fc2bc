// The yardsticks of the start-up benchmark: a bare Qt 6 window of the main
// window's client size with one label (the toolkit's own floor), and, with
// options, that window plus what the trainer cannot start without:
//   --cjk          the label shows "练" at 200 pixels in AR PL UMing CN, the
//                  face that stands in for "宋体", named alone, over an empty
//                  35-pixel bold entry line: the regular face and its
//                  synthesised bold
//   --cjk=noto     the same in Noto Serif CJK SC, the face the trainer drew
//                  in before, regular and bold (two files of 27 MB each)
//   --audio=PATH   a music player behind the trainer's MusicOutput, opened
//                  once the window is up, as the trainer's is, then playing
//                  Test1.mp3 from the program folder. PATH is one of
//                    desktop    the trainer's: libmpg123, the sound server's
//                               stream through libpulse, else ALSA; and the
//                               key sound's stream beside it
//                    pulse      libmpg123, libpulse alone
//                    alsa       libmpg123, ALSA's default device alone
//                    out123     libmpg123, libout123
//                    sdl        libmpg123, SDL2's audio alone
//                    sdl-mixer  SDL2_mixer, the player the trainer had before
#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include <cstring>
#include <memory>
#include <string>

#include "bench/benchsinks.h"
#include "bench/mixerplayer.h"
#include "extras/songfont.h"
#include "sound/keysoundplayer.h"
#include "sound/mp3player.h"

namespace {

// The trainer's music stream, over one output alone.
constexpr tyvarel::SinkRequest kMusic{"Music", 2000};

std::shared_ptr<tyvarel::MusicOutput> MakePlayer(const std::string& path) {
    using tyvarel::Mp3Player;
    if (path == "desktop") return std::make_shared<Mp3Player>();
    if (path == "pulse")
        return std::make_shared<Mp3Player>(
            [](std::string* error) { return tyvarel::OpenPulseSink(kMusic, error); });
    if (path == "alsa")
        return std::make_shared<Mp3Player>(
            [](std::string* error) { return tyvarel::OpenAlsaSink(kMusic, error); });
    if (path == "out123") return std::make_shared<Mp3Player>(tyvarel::bench::OpenOut123Sink);
    if (path == "sdl") return std::make_shared<Mp3Player>(tyvarel::bench::OpenSdlSink);
    if (path == "sdl-mixer") return std::make_shared<tyvarel::MixerPlayer>();
    return nullptr;
}

}  // namespace

int main(int argc, char* argv[]) {
    bool cjk = false;
    bool noto = false;
    std::string audio;
    for (int i = 1; i < argc; ++i) {
        noto = noto || std::strcmp(argv[i], "--cjk=noto") == 0;
        cjk = cjk || noto || std::strcmp(argv[i], "--cjk") == 0;
        if (std::strncmp(argv[i], "--audio=", 8) == 0) audio = argv[i] + 8;
    }
    QApplication app(argc, argv);
    if (!cjk && audio.empty()) {  // the floor exactly: one label shown as the window
        QLabel label(QStringLiteral("Tyvarel"));
        label.resize(961, 520);
        label.show();
        return app.exec();
    }
    QWidget window;
    window.resize(961, 520);
    QLabel label(QStringLiteral("Tyvarel"), &window);
    if (cjk) {
        const auto face = [noto](int pixels, bool bold) {
            QFont font = tyvarel::SongFont(pixels, bold);
            font.setFamilies({noto ? QStringLiteral("Noto Serif CJK SC") : tyvarel::SongStandIn()});
            return font;
        };
        label.setText(QStringLiteral("练"));
        label.setFont(face(200, false));
        auto* entry = new QLineEdit(&window);
        entry->setGeometry(411, 463, 121, 43);
        entry->setFont(face(35, true));
    }
    label.adjustSize();
    std::shared_ptr<tyvarel::MusicOutput> player;
    tyvarel::KeySoundPlayer keys;  // opened, as the trainer's, only with its music
    if (!audio.empty()) {
        player = MakePlayer(audio);
        if (player == nullptr) return 2;
        if (audio == "desktop") keys.whenReady(&window, [] {});
        player->whenReady(&window, [&player] {
            if (player->openMusic(QStringLiteral(TYVAREL_PROGRAM_DIR "Test1.mp3"), nullptr))
                player->playMusic();
        });
    }
    window.show();
    return app.exec();
}
