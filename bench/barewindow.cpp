// The yardsticks of the start-up benchmark: a bare Qt 6 window of the main
// window's client size with one label (the toolkit's own floor), and, with
// options, that window plus what the trainer cannot start without:
//   --cjk    the label shows "练" at 200 pixels in the "宋体" families, over an
//            empty 35-pixel bold entry line: the regular and the bold CJK face
//   --mixer  SDL2_mixer and the audio device opened once the window is up,
//            as the trainer's player does
#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include <cstring>
#include <memory>

#include "extras/mediaplayer.h"
#include "extras/songfont.h"

int main(int argc, char* argv[]) {
    bool cjk = false, mixer = false;
    for (int i = 1; i < argc; ++i) {
        cjk = cjk || std::strcmp(argv[i], "--cjk") == 0;
        mixer = mixer || std::strcmp(argv[i], "--mixer") == 0;
    }
    QApplication app(argc, argv);
    if (!cjk && !mixer) {  // the floor exactly: one label shown as the window
        QLabel label(QStringLiteral("Tyvarel"));
        label.resize(961, 520);
        label.show();
        return app.exec();
    }
    QWidget window;
    window.resize(961, 520);
    QLabel label(QStringLiteral("Tyvarel"), &window);
    if (cjk) {
        label.setText(QStringLiteral("练"));
        label.setFont(tyvarel::SongFont(200));
        auto* entry = new QLineEdit(&window);
        entry->setGeometry(411, 463, 121, 43);
        entry->setFont(tyvarel::SongFont(35, true));
    }
    label.adjustSize();
    std::unique_ptr<tyvarel::MediaPlayer> player;
    if (mixer) {
        player = std::make_unique<tyvarel::MediaPlayer>();
        player->whenReady(&window, [] {});
    }
    window.show();
    return app.exec();
}
