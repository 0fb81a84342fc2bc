// Music and the key sound: the loop and failure rules over a recording back
// end, and the two players themselves, whose sound goes to a recording sink.
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <algorithm>
#include <mutex>

#include "extras/soundcues.h"
#include "sound/keysoundplayer.h"
#include "sound/mp3player.h"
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

// The first `bytes` bytes of the built Test1.mp3: a piece that ends soon.
QByteArray ShortMp3(int bytes) {
    QFile f(QStringLiteral(TYVAREL_PROGRAM_DIR) + "Test1.mp3");
    return f.open(QIODevice::ReadOnly) ? f.read(bytes) : QByteArray();
}

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content) {
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size()) return {};
    return f.fileName();
}

// What the player gives its device, kept; taken at the pace it would play.
class Recording {
public:
    SinkOpener opener() {
        return [this](std::string*) { return std::make_unique<Sink>(*this); };
    }
    // How often the player dropped what its sink held.
    int drops() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return drops_;
    }
    std::vector<qint16> samples() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return samples_;
    }
    // The samples after the first one that is not silent.
    std::vector<qint16> sound() const {
        std::vector<qint16> all = samples();
        auto first = std::find_if(all.begin(), all.end(), [](qint16 s) { return s != 0; });
        return {first, all.end()};
    }

private:
    class Sink : public SilentSink {
    public:
        explicit Sink(Recording& to) : to_(to) {}
        bool write(const std::int16_t* samples, int frames) override {
            {
                std::lock_guard<std::mutex> lock(to_.mutex_);
                to_.samples_.insert(to_.samples_.end(), samples, samples + 2 * frames);
            }
            return SilentSink::write(samples, frames);
        }
        void drop() override {
            std::lock_guard<std::mutex> lock(to_.mutex_);
            ++to_.drops_;
        }

    private:
        Recording& to_;
    };
    mutable std::mutex mutex_;
    std::vector<qint16> samples_;
    int drops_ = 0;
};

// Devices that come and go, as a sound server that ends and starts again or
// a headset unplugged: while available, each open gives a new sink that
// keeps how much sound (samples not silent) it was given.
class Devices {
public:
    SinkOpener opener() {
        return [this](std::string* error) -> std::unique_ptr<AudioSink> {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!available_) {
                *error = "no server";
                return nullptr;
            }
            heard_.push_back(0);
            auto sink = std::make_unique<Sink>(*this, heard_.size() - 1);
            live_ = sink.get();
            return sink;
        };
    }
    void setAvailable(bool available) {
        std::lock_guard<std::mutex> lock(mutex_);
        available_ = available;
    }
    // The open sink's device goes: the sink says so itself, or (when not
    // `reported`) its next write fails.
    void takeAway(bool reported) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (live_ == nullptr) return;
        live_->failing = true;
        if (reported) live_->goAway();
    }
    int opened() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return int(heard_.size());
    }
    std::size_t heardBy(int sink) const {
        std::lock_guard<std::mutex> lock(mutex_);
        return sink < int(heard_.size()) ? heard_[sink] : 0;
    }

private:
    class Sink : public SilentSink {
    public:
        Sink(Devices& devices, std::size_t index) : devices_(devices), index_(index) {}
        ~Sink() override {
            forgetLost();
            std::lock_guard<std::mutex> lock(devices_.mutex_);
            if (devices_.live_ == this) devices_.live_ = nullptr;
        }
        bool write(const std::int16_t* samples, int frames) override {
            {
                std::lock_guard<std::mutex> lock(devices_.mutex_);
                if (failing) return false;
                devices_.heard_[index_] +=
                    std::count_if(samples, samples + 2 * frames, [](qint16 v) { return v != 0; });
            }
            return SilentSink::write(samples, frames);
        }
        void goAway() { reportLost(); }
        bool failing = false;  // under the devices' mutex

    private:
        Devices& devices_;
        const std::size_t index_;
    };
    mutable std::mutex mutex_;
    bool available_ = true;
    std::vector<std::size_t> heard_;
    Sink* live_ = nullptr;
};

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
        SoundCues music(
            sound, sound, [dir] { return dir; }, [&](const QString& m) { errors << m; });
        music.loopMusic();  // nothing open yet: nothing happens
        QVERIFY(sound.calls.isEmpty());
        music.PlayMusic("Test1.mp3");
        QCOMPARE(sound.calls, QStringList({"open Test1.mp3", "play"}));
        music.loopMusic();  // still playing
        QCOMPARE(sound.calls.size(), 2);
        sound.reachEnd();
        music.loopMusic();
        QCOMPARE(sound.calls.last(), QStringLiteral("play"));
        QCOMPARE(sound.mode, MusicOutput::MusicMode::kPlaying);
        music.PlayMusic("Test0.mp3");
        QCOMPARE(sound.calls.mid(3), QStringList({"stop", "open Test0.mp3", "play"}));
        QVERIFY(errors.isEmpty());
    }

    void aMissingFileIsReportedOncePerProgramRun() {
        RecordingSound sound;
        QStringList errors;
        SoundCues music(
            sound, sound, [] { return QStringLiteral("/nonexistent/"); },
            [&](const QString& m) { errors << m; });
        for (int i = 0; i < 5; ++i) {
            music.PlayMusic("Test0.mp3");
            music.loopMusic();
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
        QTest::newRow("plays once ready")
            << QString() << false << QStringList({"open Test1.mp3", "play"});
        QTest::newRow("a later request wins")
            << QStringLiteral("Test0.mp3") << false << QStringList({"open Test0.mp3", "play"});
        QTest::newRow("the window is gone") << QString() << true << QStringList();
    }
    void musicWaitsForTheOutput() {
        QFETCH(QString, before);
        QFETCH(bool, dropContext);
        QFETCH(QStringList, calls);
        LateSound sound;
        const QString dir = QStringLiteral(TYVAREL_PROGRAM_DIR);
        SoundCues music(
            sound, sound, [dir] { return dir; }, [](const QString&) {});
        auto context = std::make_unique<QObject>();
        music.playMusicWhenReady(context.get(), "Test1.mp3");
        QVERIFY(sound.calls.isEmpty());
        if (!before.isEmpty()) music.PlayMusic(before);
        if (dropContext) context.reset();
        sound.becomeReady();
        QCOMPARE(sound.calls, calls);
    }

    void playerOpensItsDeviceOnceTheEventLoopRuns() {
        QObject context;
        {
            Mp3Player player;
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
            Mp3Player player;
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
        Mp3Player player;
        KeySoundPlayer keys;
        bool paintedFirst = false;
        int calls = 0;
        for (SoundThread* output :
             {static_cast<SoundThread*>(&player), static_cast<SoundThread*>(&keys)}) {
            output->whenReady(&window, [&] {
                paintedFirst = window.painted;
                ++calls;
            });
        }
        QCOMPARE(calls, 0);
        // As the program does: asked before the window is shown. The window
        // holds back its paint for a while; the device waits for it.
        window.setUpdatesEnabled(false);
        window.show();
        QTest::qWait(300);
        QCOMPARE(calls, 0);
        window.setUpdatesEnabled(true);
        QTRY_COMPARE(calls, 2);
        QVERIFY(paintedFirst);
        QVERIFY(player.audioOpen());
        QVERIFY(keys.audioOpen());
    }

    void playerReportsItsModesAndLoops_data() {
        QTest::addColumn<bool>("device");
        QTest::addColumn<QString>("folder");  // the program's folder, in the temporary one
        QTest::newRow("a device") << true << QString();
        QTest::newRow("no device: silent, same states") << false << QString();
        // The decoder reads through the program's own file, whatever the name.
        QTest::newRow("a folder named in Chinese") << true << QStringLiteral("用户/五笔 音乐");
    }
    void playerReportsItsModesAndLoops() {
        QFETCH(bool, device);
        QFETCH(QString, folder);
        QTemporaryDir top;
        const QString base = folder.isEmpty() ? top.path() : top.filePath(folder);
        QVERIFY(QDir().mkpath(base));
        QTemporaryDir dir(base + "/XXXXXX");
        QVERIFY(dir.isValid());
        // About 0.4 s of the real music.
        QVERIFY(!WriteFile(dir, "Short.mp3", ShortMp3(8000)).isEmpty());
        Recording recording;
        Mp3Player player(device ? recording.opener() : [](std::string* error) {
            *error = "no card";
            return std::unique_ptr<AudioSink>();
        });
        QVERIFY(player.audioOpen());
        QCOMPARE(player.deviceError(), device ? QString() : QStringLiteral("no card"));
        QCOMPARE(player.musicMode(), MusicOutput::MusicMode::kNotOpen);
        QStringList errors;
        const QString programFolder = dir.path() + '/';
        RecordingSound keys;
        SoundCues music(
            player, keys, [programFolder] { return programFolder; },
            [&](const QString& m) { errors << m; });
        music.PlayMusic("Short.mp3");
        QCOMPARE(player.musicMode(), MusicOutput::MusicMode::kPlaying);
        QTest::qWait(100);
        QCOMPARE(player.musicMode(), MusicOutput::MusicMode::kPlaying);  // at the pace it plays
        QTRY_COMPARE_WITH_TIMEOUT(player.musicMode(), MusicOutput::MusicMode::kStopped, 3000);
        if (device) {
            // About 0.4 s of sound, and not silence.
            const std::vector<qint16> first = recording.sound();
            QVERIFY2(first.size() > 2 * 44100 * 3 / 10, qPrintable(QString::number(first.size())));
            const auto loudest = *std::max_element(first.begin(), first.end());
            QVERIFY2(loudest > 1000, qPrintable(QString::number(loudest)));
        }
        const std::size_t before = recording.samples().size();
        music.loopMusic();  // played to its end: starts again from its beginning
        QCOMPARE(player.musicMode(), MusicOutput::MusicMode::kPlaying);
        QTRY_COMPARE_WITH_TIMEOUT(player.musicMode(), MusicOutput::MusicMode::kStopped, 3000);
        if (device) QVERIFY(recording.samples().size() > before + 2 * 44100 * 3 / 10);
        // A change of music drops what the device still holds of the last.
        const int drops = recording.drops();
        music.PlayMusic("Short.mp3");
        if (device) QTRY_VERIFY(recording.drops() > drops);
        QVERIFY(errors.isEmpty());
    }

    // Only a file that is not there (or cannot be read) is refused, with the
    // reason; one that holds no sound to play opens, plays nothing and stands
    // stopped, at every start of the loop again, without an error.
    void aFileWithNoSoundOpensAndStaysStopped_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("create");
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("a folder") << QByteArray() << false;
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("text") << QByteArray("this is not music\n") << true;
        QTest::newRow("truncated header") << QByteArray("ID3\x03\x00", 5) << true;
        QTest::newRow("a tag and no frame")
            << QByteArray("ID3\x03\x00\x00\x00\x00\x00\x00", 10) << true;
        QTest::newRow("a key sound") << ShortWave(100) << true;
    }
    void aFileWithNoSoundOpensAndStaysStopped() {
        QFETCH(QByteArray, content);
        QFETCH(bool, create);
        QTemporaryDir dir;
        const QString path = dir.filePath("Test1.mp3");
        if (create) QVERIFY(!WriteFile(dir, "Test1.mp3", content).isEmpty());
        if (QByteArray(QTest::currentDataTag()) == "a folder")
            QVERIFY(QDir(dir.path()).mkdir("Test1.mp3"));
        Recording recording;
        Mp3Player player(recording.opener());
        QString error;
        if (!create) {
            QVERIFY(!player.openMusic(path, &error));
            QVERIFY(error.contains(path));
            QCOMPARE(player.musicMode(), MusicOutput::MusicMode::kNotOpen);
            player.playMusic();  // nothing open: nothing happens
            QCOMPARE(player.musicMode(), MusicOutput::MusicMode::kNotOpen);
            return;
        }
        QVERIFY2(player.openMusic(path, &error), qPrintable(error));
        QVERIFY(error.isEmpty());
        for (int start = 0; start < 3; ++start) {  // as the loop's ticks do
            player.playMusic();
            QTRY_COMPARE(player.musicMode(), MusicOutput::MusicMode::kStopped);
        }
        const std::vector<qint16> heard = recording.samples();
        QVERIFY(std::all_of(heard.begin(), heard.end(), [](qint16 s) { return s == 0; }));
    }

    // The device goes during the program and comes back: the player opens
    // it again by itself, the music without a call, the key sound at the
    // next press; and a device that was not there at the start is used once
    // it is.
    void soundComesBackWithItsDevice_data() {
        QTest::addColumn<bool>("music");
        QTest::addColumn<QString>("lost");  // "write": its write fails; "report": it says so
        for (const bool music : {true, false}) {
            const char* player = music ? "music" : "key sound";
            QTest::addRow("%s: the write fails", player) << music << QStringLiteral("write");
            QTest::addRow("%s: the sink reports it", player) << music << QStringLiteral("report");
            QTest::addRow("%s: none at the start", player) << music << QString();
        }
    }
    void soundComesBackWithItsDevice() {
        QFETCH(bool, music);
        QFETCH(QString, lost);
        QTemporaryDir dir;
        const QString wave = WriteFile(dir, "abc.wav", ShortWave(100));
        const QString mp3 = WriteFile(dir, "Long.mp3", ShortMp3(1 << 24));
        QVERIFY(!wave.isEmpty() && !mp3.isEmpty());
        Devices devices;
        devices.setAvailable(!lost.isEmpty());
        std::unique_ptr<Mp3Player> mp3Player;
        std::unique_ptr<KeySoundPlayer> keys;
        if (music) {
            mp3Player = std::make_unique<Mp3Player>(devices.opener());
            QVERIFY(mp3Player->openMusic(mp3, nullptr));
            mp3Player->playMusic();
        } else {
            keys = std::make_unique<KeySoundPlayer>(devices.opener());
            QVERIFY(keys->audioOpen());
        }
        const auto sound = [&] {
            if (keys) keys->playWave(wave);
        };
        if (!lost.isEmpty()) {
            sound();
            QTRY_VERIFY(devices.heardBy(0) > 0);
            devices.setAvailable(false);
            devices.takeAway(lost == QStringLiteral("report"));
            sound();  // the write that fails, for the key sound
            QTest::qWait(300);
        }
        const int before = devices.opened();
        devices.setAvailable(true);
        // Tried again every second: back within two.
        QTRY_COMPARE_WITH_TIMEOUT(devices.opened(), before + 1, 2000);
        sound();
        QTRY_VERIFY(devices.heardBy(before) > 0);
        QCOMPARE(devices.opened(), before + 1);  // and then it stays
    }

    void aNewKeySoundCutsOffTheLast() {
        // A program folder named in Chinese, as the key sound is read by name.
        QTemporaryDir top;
        QVERIFY(QDir(top.path()).mkpath(QStringLiteral("用户")));
        QTemporaryDir dir(top.filePath(QStringLiteral("用户/声音 XXXXXX")));
        QVERIFY(dir.isValid());
        const QString wave = WriteFile(dir, "abc.wav", ShortWave(300));
        QVERIFY(!wave.isEmpty());
        Recording recording;
        KeySoundPlayer player(recording.opener());
        QVERIFY(player.audioOpen());
        player.playWave(wave);
        QTest::qWait(120);
        player.playWave(wave);
        player.playWave(dir.filePath("missing.wav"));  // beeps; the playing one goes on
        QTest::qWait(600);
        const std::vector<qint16> sound = recording.sound();
        const std::size_t length = 2 * (44100 * 300 / 1000);  // one sound, in samples
        // The second started from its top while the first still played: the
        // first was cut off, never mixed with it (twice as loud) ...
        auto nonSilent = std::count_if(sound.begin(), sound.end(), [](qint16 s) { return s != 0; });
        QVERIFY2(std::size_t(nonSilent) > length + length / 5,
                 qPrintable(QString::number(nonSilent)));
        QVERIFY2(std::size_t(nonSilent) < 2 * length - length / 5,
                 qPrintable(QString::number(nonSilent)));
        QVERIFY(*std::max_element(sound.begin(), sound.end()) <= 1000);
        QCOMPARE(recording.drops(), 2);  // what the device held of the first is not heard
        // ... and the second played whole: the sound ends with a full copy.
        std::size_t end = sound.size();
        while (end > 0 && sound[end - 1] == 0) --end;
        QVERIFY(end > length);
        const std::vector<qint16> mono(sound.begin() + (end - length), sound.begin() + end);
        std::vector<qint16> expected(length);
        for (std::size_t i = 0; i < length; ++i)
            expected[i] = qint16(1000 * std::sin(i / 2 * 0.05));
        int differing = 0;
        for (std::size_t i = 0; i < length; ++i) differing += std::abs(mono[i] - expected[i]) > 1;
        QCOMPARE(differing, 0);
    }
};

QTEST_MAIN(TestMusic)
#include "tst_music.moc"
