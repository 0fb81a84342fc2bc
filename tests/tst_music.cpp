// Music and the key sound: the loop and failure rules over a recording back
// end, and the SDL2_mixer player itself on SDL's dummy driver.
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <SDL_mixer.h>

#include "extras/mediaplayer.h"
#include "extras/music.h"
#include "testplatform.h"

using namespace tyvarel;
using namespace tyvarel::test;

namespace {

// A short, quiet 16-bit mono WAV: long enough to play, short enough to end soon.
QByteArray ShortWave(int milliseconds) {
    const int samples = 44100 * milliseconds / 1000;
    QByteArray data(samples * 2, '\0');
    for (int i = 0; i < samples; ++i) {
        const qint16 v = qint16(1000 * std::sin(i * 0.05));
        data[2 * i] = char(v & 0xFF);
        data[2 * i + 1] = char((v >> 8) & 0xFF);
    }
    QByteArray wav;
    QDataStream out(&wav, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + data.size());
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(44100) << quint32(88200) << quint16(2)
        << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(data.size());
    out.writeRawData(data.constData(), data.size());
    return wav;
}

// A back end that is ready only when the test says so.
class LateSound : public RecordingSound {
public:
    void whenReady(QObject* context, std::function<void()> then) override {
        waiting.emplace_back(context, std::move(then));
    }
    void becomeReady() {
        auto ready = std::exchange(waiting, {});
        for (auto& [context, then] : ready) {
            if (context) then();
        }
    }
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> waiting;
};

}  // namespace

class TestMusic : public QObject {
    Q_OBJECT
private slots:
    void loopRestartsOnlyAStoppedOpenFile() {
        RecordingSound sound;
        QStringList errors;
        const QString dir = QStringLiteral(TYVAREL_PROGRAM_DIR);
        Music music(sound, [dir] { return dir; }, [&](const QString& m) { errors << m; });
        music.Timer2Timer();  // nothing open yet: nothing happens
        QVERIFY(sound.calls.isEmpty());
        music.PlayMusic("Test1.mp3");
        QCOMPARE(sound.calls, QStringList({"open Test1.mp3", "play"}));
        music.Timer2Timer();  // still playing
        QCOMPARE(sound.calls.size(), 2);
        sound.reachEnd();
        music.Timer2Timer();
        QCOMPARE(sound.calls.last(), QStringLiteral("play"));
        QCOMPARE(sound.mode, SoundOutput::MusicMode::kPlaying);
        music.PlayMusic("Test0.mp3");
        QCOMPARE(sound.calls.mid(3), QStringList({"stop", "open Test0.mp3", "play"}));
        QVERIFY(errors.isEmpty());
    }

    void aMissingFileIsReportedOncePerProgramRun() {
        RecordingSound sound;
        QStringList errors;
        Music music(sound, [] { return QStringLiteral("/nonexistent/"); },
                    [&](const QString& m) { errors << m; });
        for (int i = 0; i < 5; ++i) {
            music.PlayMusic("Test0.mp3");
            music.Timer2Timer();
        }
        QCOMPARE(errors.size(), 1);
        QVERIFY(!sound.calls.contains("play"));
        music.PlayKeySound();
        QCOMPARE(sound.waves, QStringList({"abc.wav"}));
    }

    void musicWaitsForTheOutput_data() {
        QTest::addColumn<QString>("before");  // a PlayMusic before the output is ready
        QTest::addColumn<bool>("dropContext");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("plays once ready") << QString() << false
                                          << QStringList({"open Test1.mp3", "play"});
        QTest::newRow("a later request wins") << QStringLiteral("Test0.mp3") << false
                                              << QStringList({"open Test0.mp3", "play"});
        QTest::newRow("the window is gone") << QString() << true << QStringList();
    }
    void musicWaitsForTheOutput() {
        QFETCH(QString, before);
        QFETCH(bool, dropContext);
        QFETCH(QStringList, calls);
        LateSound sound;
        const QString dir = QStringLiteral(TYVAREL_PROGRAM_DIR);
        Music music(sound, [dir] { return dir; }, [](const QString&) {});
        auto context = std::make_unique<QObject>();
        music.PlayMusicWhenReady(context.get(), "Test1.mp3");
        QVERIFY(sound.calls.isEmpty());
        if (!before.isEmpty()) music.PlayMusic(before);
        if (dropContext) context.reset();
        sound.becomeReady();
        QCOMPARE(sound.calls, calls);
    }

    void playerOpensItsDeviceOnceTheEventLoopRuns() {
        QObject context;
        {
            MediaPlayer player;
            int calls = 0;
            player.whenReady(&context, [&] {
                ++calls;
                QVERIFY(player.audioOpen());
            });
            QCOMPARE(calls, 0);
            QTRY_COMPARE(calls, 1);
            player.whenReady(&context, [&] { ++calls; });  // open now: at once
            QCOMPARE(calls, 2);
        }
        // Destroyed while its device is still being opened: the wait ends with it.
        bool called = false;
        {
            MediaPlayer player;
            player.whenReady(&context, [&] { called = true; });
            QCoreApplication::processEvents();  // starts the opening thread
        }
        QCoreApplication::processEvents();
        QVERIFY(!called);
    }

    void playerWaitsForTheWindowsFirstPaint() {
        class Window : public QWidget {
        public:
            bool painted = false;

        protected:
            void paintEvent(QPaintEvent*) override { painted = true; }
        } window;
        window.resize(200, 100);
        MediaPlayer player;
        bool paintedFirst = false;
        int calls = 0;
        player.whenReady(&window, [&] {
            paintedFirst = window.painted;
            ++calls;
        });
        QCOMPARE(calls, 0);
        // As the program does: asked before the window is shown. The window
        // holds back its paint for a while; the device waits for it.
        window.setUpdatesEnabled(false);
        window.show();
        QTest::qWait(300);
        QCOMPARE(calls, 0);
        window.setUpdatesEnabled(true);
        QTRY_COMPARE(calls, 1);
        QVERIFY(paintedFirst);
        QVERIFY(player.audioOpen());
    }

    void playerReportsItsModesAndLoops() {
        QTemporaryDir dir;
        QFile f(dir.filePath("Short.wav"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(ShortWave(150));
        f.close();
        MediaPlayer player;
        QVERIFY(player.audioOpen());
        QCOMPARE(player.musicMode(), SoundOutput::MusicMode::kNotOpen);
        QStringList errors;
        const QString folder = dir.path() + '/';
        Music music(player, [folder] { return folder; }, [&](const QString& m) { errors << m; });
        music.PlayMusic("Short.wav");
        QCOMPARE(player.musicMode(), SoundOutput::MusicMode::kPlaying);
        QTRY_COMPARE_WITH_TIMEOUT(player.musicMode(), SoundOutput::MusicMode::kStopped, 3000);
        music.Timer2Timer();  // played to its end: starts again from its beginning
        QCOMPARE(player.musicMode(), SoundOutput::MusicMode::kPlaying);
        QVERIFY(errors.isEmpty());
    }

    void playerRefusesWhatIsNoAudio_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("create");
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("text") << QByteArray("this is not music\n") << true;
        QTest::newRow("truncated header") << QByteArray("ID3\x03\x00", 5) << true;
    }
    void playerRefusesWhatIsNoAudio() {
        QFETCH(QByteArray, content);
        QFETCH(bool, create);
        QTemporaryDir dir;
        const QString path = dir.filePath("Test1.mp3");
        if (create) {
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write(content);
        }
        MediaPlayer player;
        QString error;
        QVERIFY(!player.openMusic(path, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(player.musicMode(), SoundOutput::MusicMode::kNotOpen);
        player.playMusic();  // nothing open: nothing happens
        QCOMPARE(player.musicMode(), SoundOutput::MusicMode::kNotOpen);
    }

    void aNewKeySoundCutsOffTheLast() {
        QTemporaryDir dir;
        QFile f(dir.filePath("abc.wav"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(ShortWave(800));
        f.close();
        MediaPlayer player;
        player.playWave(f.fileName());
        player.playWave(f.fileName());
        QCOMPARE(Mix_Playing(-1), 1);
        QCOMPARE(Mix_Playing(0), 1);
        player.playWave(dir.filePath("missing.wav"));  // beeps; the playing one goes on
        QCOMPARE(Mix_Playing(0), 1);
    }
};

QTEST_MAIN(TestMusic)
#include "tst_music.moc"
