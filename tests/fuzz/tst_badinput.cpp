// Bad files beside the program and a missing sound device: each gives its
// defined behaviour and never a crash.
//   - a data file that cannot be opened or holds no drawable record: the
//     failure box "打开字库失败！" and the program ends;
//   - any other content (cut short, enciphered under another key, random
//     bytes): the window opens and every mode can be practised;
//   - a picture that is missing or cannot be decoded: the hint shows, the
//     picture box stays blank, nothing is reported;
//   - a music file missing, corrupt or not audio: reported once, the runs go on;
//     a key sound that cannot be played: the desktop's beep, nothing reported;
//   - a key sound whose header does not fit the file: refused before any
//     sample is read;
//   - no audio device: the program runs silently, the music at its pace.
// The window is the real TForm1 (offscreen) with the real player.
#include <QFile>
#include <QLabel>
#include <QRandomGenerator>
#include <QResource>
#include <QTest>

#include <memory>

#include <sys/stat.h>

#include "app/Unit1.h"
#include "chardata/Unitcomm.h"
#include "chardata/blockcipher.h"
#include "chardata/gbk.h"
#include "sound/keysoundplayer.h"
#include "sound/mp3player.h"
#include "sound/wavefile.h"
#include "testplatform.h"
#include "tyvarel_config.h"

using namespace tyvarel;

namespace {

const QStringList kDataFiles = test::DataFileNames();
const QStringList kProgramFiles = kDataFiles + QStringList{"Test1.mp3", "Test0.mp3", "abc.wav"};

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

QByteArray RandomBytes(int size) {
    QByteArray bytes(size, '\0');
    for (char& b : bytes) b = static_cast<char>(QRandomGenerator::global()->bounded(256));
    return bytes;
}

// The content enciphered once more, under a key that is not the program's.
QByteArray UnderOtherKey(QByteArray bytes) {
    const DataKey other = {0x01234567u, 0x89ABCDEFu, 0xFEDCBA98u, 0x76543210u};
    bytes.append(QByteArray((8 - bytes.size() % 8) % 8, '\0'));
    EncipherBytes(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), other);
    return bytes;
}

}  // namespace

class BadInput : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void dataFiles_data();
    void dataFiles();
    void unreadableDataFile_data();
    void unreadableDataFile();
    void pictures_data();
    void pictures();
    void soundFiles_data();
    void soundFiles();
    void noAudioDevice_data();
    void noAudioDevice();
    void keySoundHeaders_data();
    void keySoundHeaders();
    void keySoundDamage();

private:
    // The window over the real player, in the test's own copy of the program folder.
    void create();
    void select(int mode, int time = 0) { test::Select(*form_, mode, time); }
    void practise(int mode);
    QString filePath(const QString& name) const { return folder_->path() + name; }
    // The boxes shown, as "caption|text", once those still queued have opened.
    QStringList messages() const;

    std::unique_ptr<test::ProgramFolder> folder_;
    std::unique_ptr<test::Harness> harness_;
    TForm1* form_ = nullptr;
};

void BadInput::init() {
    folder_ = std::make_unique<test::ProgramFolder>();
    for (const QString& name : kProgramFiles)
        QVERIFY2(QFile::exists(filePath(name)), qPrintable(name));
}

void BadInput::cleanup() {
    form_ = nullptr;
    harness_.reset();
    folder_.reset();
}

void BadInput::create() {
    harness_ = std::make_unique<test::Harness>(
        *folder_,
        test::Harness::Services{std::make_shared<Mp3Player>(), std::make_shared<KeySoundPlayer>(),
                                nullptr, std::make_shared<ClockRandomDraw>()});
    form_ = harness_->form.get();
}

QStringList BadInput::messages() const {
    QStringList shown;
    if (!harness_) return shown;
    QCoreApplication::processEvents();
    for (const auto& box : harness_->notifier->shown)
        shown << box.caption + QLatin1Char('|') + box.text;
    return shown;
}

// One short run of `mode`: Start, the four hints, a few keys, the clock to the end.
void BadInput::practise(int mode) {
    select(mode);
    form_->Button1Click();
    QCOMPARE(form_->run().state(), RunState::kRunning);
    QWidget* focused = test::KeyTarget(*form_, mode);
    for (Qt::Key key : {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4})
        QTest::keyClick(focused, key);
    // No space in the letter modes: it would press the focused button.
    QTest::keyClicks(
        focused, IsCodeMode(mode) ? QStringLiteral("abcd efgh 1234 ") : QStringLiteral("abcd1234"));
    for (int tick = 0; tick < 60; ++tick) form_->Timer1Timer();
    QCOMPARE(form_->run().state(), RunState::kIdle);
    QCOMPARE(form_->slotText(1), ToGbk(QStringLiteral("完")));
    QVERIFY(
        qobject_cast<QLabel*>(form_->control("Label6"))->text().contains(QStringLiteral("速度：")));
}

void BadInput::dataFiles_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("opens");  // whether the window opens
    for (const QString& file : kDataFiles) {
        const QByteArray name = file.toLatin1();
        QTest::newRow(name + " missing") << file << "missing" << false;
        QTest::newRow(name + " empty") << file << "empty" << false;
        QTest::newRow(name + " shorter than a record") << file << "one byte" << false;
        QTest::newRow(name + " cut in the middle of a record") << file << "cut" << true;
        QTest::newRow(name + " under another key") << file << "other key" << true;
        QTest::newRow(name + " random bytes") << file << "random" << true;
        QTest::newRow(name + " a folder") << file << "folder" << false;
    }
    // The radical table never draws its last record: one record is none.
    QTest::newRow("wbzg.dat of one record") << "wbzg.dat"
                                            << "one record" << false;
    QTest::newRow("wbzg.dat of two records") << "wbzg.dat"
                                             << "two records" << true;
}

void BadInput::dataFiles() {
    QFETCH(QString, file);
    QFETCH(QString, damage);
    QFETCH(bool, opens);
    const QString path = filePath(file);
    const QByteArray good = ReadAll(path);
    QVERIFY(!good.isEmpty());
    if (damage == "missing") {
        QVERIFY(QFile::remove(path));
    } else if (damage == "folder") {
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir(folder_->path()).mkdir(file));
    } else {
        QByteArray bytes;
        if (damage == "one byte") bytes = good.left(1);
        if (damage == "cut") bytes = good.left(good.size() / 2 + 3);
        if (damage == "other key") bytes = UnderOtherKey(good);
        if (damage == "random") bytes = RandomBytes(good.size());
        if (damage == "one record") bytes = good.left(8);    // deciphers to 8 bytes: 1 record
        if (damage == "two records") bytes = good.left(16);  // 16 bytes: 3 records, 2 drawn
        QVERIFY(WriteAll(path, bytes));
    }
    create();
    if (!opens) {
        QVERIFY(form_->quitRequested());
        QCOMPARE(messages(), QStringList{QStringLiteral("失败|打开字库失败！")});
        return;
    }
    QVERIFY(!form_->quitRequested());
    QCOMPARE(messages(), QStringList());
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
    for (int mode = 0; mode < kModeCount; ++mode) practise(mode);
    QCOMPARE(messages(), QStringList());
    form_->close();
    QVERIFY(!form_->dataFiles().buffers[kModeWb].allocated());
}

// A data file too large to be read, or a FIFO that no one writes: the start
// ends at once with the failure box, as for a missing file.
void BadInput::unreadableDataFile_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("fifo");
    for (const QString& file : kDataFiles) {
        const QByteArray name = file.toLatin1();
        QTest::newRow(name + " over the size limit") << file << false;
        QTest::newRow(name + " a FIFO") << file << true;
    }
}

void BadInput::unreadableDataFile() {
    QFETCH(QString, file);
    QFETCH(bool, fifo);
    const QString path = filePath(file);
    QVERIFY(QFile::remove(path));
    if (fifo) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else {
        QFile huge(path);  // a hole: nothing of it is on disk
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(kMaxDataFileSize + 1));
    }
    create();
    QVERIFY(form_->quitRequested());
    QCOMPARE(messages(), QStringList{QStringLiteral("失败|打开字库失败！")});
}

void BadInput::pictures_data() {
    QTest::addColumn<QByteArray>("field");  // the picture field of every level-2 record
    QTest::newRow("a number with no picture") << QByteArray("9999");
    QTest::newRow("no number") << QByteArray("ab  ");
    QTest::newRow("zero") << QByteArray("   0");
    QTest::newRow("negative") << QByteArray("  -5");
    QTest::newRow("a picture that is no GIF") << QByteArray("9998");
}

void BadInput::pictures() {
    QFETCH(QByteArray, field);
    // Picture 9998 is registered for this test only, and is broken.
    QVERIFY(QResource::registerResource(QStringLiteral(BAD_PICTURES_RCC)));
    QByteArray wb2 = ReadAll(filePath("wb2.dat"));
    for (int record = 0; record + 14 <= wb2.size(); record += 14) wb2.replace(record + 8, 4, field);
    QVERIFY(WriteAll(filePath("wb2.dat"), wb2));
    create();
    QVERIFY(!form_->quitRequested());
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
    auto* picture = qobject_cast<QLabel*>(form_->control("Image1"));
    // A good picture first (mode 7), so that "blank" is a change.
    select(7);
    form_->Button1Click();
    QTest::keyClick(form_->control("Edit1"), Qt::Key_F1);
    QVERIFY(!picture->pixmap().isNull());
    form_->Button2Click();

    select(6);
    form_->Button1Click();
    for (int slot = 1; slot <= 4; ++slot) {
        QTest::keyClick(form_->control("Edit1"), Qt::Key(Qt::Key_F1 + slot - 1));
        QCOMPARE(qobject_cast<QLabel*>(form_->control("Label5"))->text(),
                 FromGbk(form_->slotArrays()[kModeWb2][slot].codes[1]));
        QVERIFY(picture->pixmap().isNull());
    }
    QCOMPARE(messages(), QStringList());
    QVERIFY(QResource::unregisterResource(QStringLiteral(BAD_PICTURES_RCC)));
}

void BadInput::soundFiles_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("damage");
    QTest::addColumn<int>("reports");  // audio failures shown to the learner
    for (const QString& file : {QStringLiteral("Test1.mp3"), QStringLiteral("Test0.mp3")}) {
        const QByteArray name = file.toLatin1();
        QTest::newRow(name + " missing") << file << "missing" << 1;
        // A file that opens but holds no sound leaves the music stopped,
        // without a message.
        QTest::newRow(name + " not audio") << file << "text" << 0;
        QTest::newRow(name + " random bytes") << file << "random" << 0;
        // A file cut short still opens; it plays what it has and loops.
        QTest::newRow(name + " cut short") << file << "cut" << 0;
    }
    QTest::newRow("abc.wav missing") << "abc.wav"
                                     << "missing" << 0;
    QTest::newRow("abc.wav not audio") << "abc.wav"
                                       << "text" << 0;
    QTest::newRow("abc.wav cut short") << "abc.wav"
                                       << "cut" << 0;
}

void BadInput::soundFiles() {
    QFETCH(QString, file);
    QFETCH(QString, damage);
    QFETCH(int, reports);
    const QString path = filePath(file);
    if (damage == "missing") QVERIFY(QFile::remove(path));
    if (damage == "text") QVERIFY(WriteAll(path, "This is a note, not a piece of music.\n"));
    if (damage == "random") QVERIFY(WriteAll(path, RandomBytes(20000)));
    if (damage == "cut") QVERIFY(WriteAll(path, ReadAll(path).left(3000)));
    create();
    QVERIFY(!form_->quitRequested());
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
    // Two runs with correct keys, each to its time limit, and the music loop.
    for (int run = 0; run < 2; ++run) {
        select(1);
        form_->Button1Click();
        for (int tick = 0; tick < 60; ++tick) {
            const QString letter = FromGbk(form_->slotText(1));
            QTest::keyClicks(test::KeyTarget(*form_, 1), letter);
            form_->Timer2Timer();
            form_->Timer1Timer();
        }
        QCOMPARE(form_->run().state(), RunState::kIdle);
        QCOMPARE(qobject_cast<QLabel*>(form_->control("Label6"))->text(),
                 QStringLiteral("小写字母练习：速度：60字/分"));
    }
    QCOMPARE(messages().size(), reports);
    for (const QString& message : messages()) {
        QVERIFY2(message.startsWith(QStringLiteral("Tyvarel 2017|")), qPrintable(message));
    }
}

void BadInput::noAudioDevice_data() {
    QTest::addColumn<bool>("server");  // a sound server named that is not there
    QTest::newRow("ALSA with no card") << false;
    QTest::newRow("a sound server that is gone") << true;
}

void BadInput::noAudioDevice() {
    QFETCH(bool, server);
    if (server) qputenv("PULSE_SERVER", "unix:/nonexistent/native");
    {
        Mp3Player player;
        QVERIFY(player.audioOpen());
        QVERIFY(!player.deviceError().isEmpty());  // silent
        QString error;
        QVERIFY2(player.openMusic(filePath("Test1.mp3"), &error), qPrintable(error));
        player.playMusic();
        QCOMPARE(player.musicMode(), MusicOutput::MusicMode::kPlaying);
        KeySoundPlayer keys;
        QVERIFY(!keys.deviceError().isEmpty());  // silent
        keys.playWave(filePath("abc.wav"));
    }
    create();
    QVERIFY(!form_->quitRequested());
    QCOMPARE(messages(), QStringList());
    practise(0);
    qunsetenv("PULSE_SERVER");
}

namespace {

// A RIFF WAVE file: a format chunk of `format`'s fields and a data chunk.
struct WaveHeader {
    quint16 tag = 1, channels = 1;
    quint32 rate = 44100, byteRate = 88200;
    quint16 blockAlign = 2, bits = 16;
    int frames = 100;
};

QByteArray Chunk(const char* id, const QByteArray& body, qint64 size = -1) {
    QByteArray out(id, 4);
    const quint32 n = size < 0 ? quint32(body.size()) : quint32(size);
    for (int i = 0; i < 4; ++i) out += char((n >> (8 * i)) & 0xFF);
    return out + body + (body.size() % 2 ? QByteArray(1, '\0') : QByteArray());
}

QByteArray Le(quint32 value, int bytes) {
    QByteArray out;
    for (int i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xFF);
    return out;
}

QByteArray FormatBody(const WaveHeader& h) {
    return Le(h.tag, 2) + Le(h.channels, 2) + Le(h.rate, 4) + Le(h.byteRate, 4) +
           Le(h.blockAlign, 2) + Le(h.bits, 2);
}

QByteArray Riff(const QByteArray& chunks, qint64 size = -1) {
    return "RIFF" + Le(size < 0 ? quint32(4 + chunks.size()) : quint32(size), 4) + "WAVE" + chunks;
}

QByteArray Wave(const WaveHeader& h) {
    QByteArray samples(h.frames * h.blockAlign, '\x10');
    return Riff(Chunk("fmt ", FormatBody(h)) + Chunk("data", samples));
}

// Parses `bytes` from a buffer of exactly their size, so that a read past
// the end lands outside it (the sanitizer build reports it).
bool Parse(const QByteArray& bytes, std::vector<std::int16_t>* out) {
    std::vector<std::uint8_t> exact(bytes.begin(), bytes.end());
    std::string error;
    return ParseWave(exact.empty() ? nullptr : exact.data(), exact.size(), 44100, out, &error);
}

}  // namespace

void BadInput::keySoundHeaders_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("frames");  // at 44,100 Hz, 0: refused
    const WaveHeader good;
    QTest::newRow("good, mono 16 bits") << Wave(good) << 100;
    WaveHeader stereo8;
    stereo8.channels = 2;
    stereo8.bits = 8;
    stereo8.rate = 22050;
    stereo8.byteRate = 44100;
    QTest::newRow("good, stereo 8 bits at 22,050 Hz") << Wave(stereo8) << 200;
    const QByteArray fmt = Chunk("fmt ", FormatBody(good));
    const QByteArray data = Chunk("data", QByteArray(200, '\x10'));
    QTest::newRow("an unknown chunk first") << Riff(Chunk("LIST", "abc") + fmt + data) << 100;
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("RIFF alone") << QByteArray("RIFF") << 0;
    QTest::newRow("not WAVE") << Riff(fmt + data).replace(8, 4, "AVI ") << 0;
    QTest::newRow("RIFF size beyond the file")
        << Riff(fmt + data, 4 + fmt.size() + data.size() + 2) << 0;
    QTest::newRow("RIFF size 0xFFFFFFFF") << Riff(fmt + data, 0xFFFFFFFFll) << 0;
    QTest::newRow("RIFF size below the name") << Riff(fmt + data, 3) << 0;
    QTest::newRow("format size beyond the file")
        << Riff(Chunk("fmt ", FormatBody(good), 0x7FFFFFF0)) << 0;
    QTest::newRow("format size 0xFFFFFFFF")
        << Riff(Chunk("fmt ", FormatBody(good), 0xFFFFFFFFll)) << 0;
    QTest::newRow("format chunk too short")
        << Riff(Chunk("fmt ", FormatBody(good).left(14)) + data) << 0;
    QTest::newRow("data size beyond the file")
        << Riff(fmt + Chunk("data", QByteArray(200, '\x10'), 202)) << 0;
    QTest::newRow("data size 0xFFFFFFFF")
        << Riff(fmt + Chunk("data", QByteArray(200, '\x10'), 0xFFFFFFFFll)) << 0;
    QTest::newRow("a chunk header cut off") << Riff(fmt + data.left(6)) << 0;
    QTest::newRow("data before the format") << Riff(data + fmt) << 0;
    QTest::newRow("no data chunk") << Riff(fmt) << 0;
    QTest::newRow("no format chunk") << Riff(data) << 0;
    QTest::newRow("two format chunks") << Riff(fmt + fmt + data) << 0;
    QTest::newRow("no whole frame") << Riff(fmt + Chunk("data", "x")) << 0;
    const auto bad = [&](const char* name, auto change) {
        WaveHeader h = good;
        change(h);
        QTest::newRow(name) << Wave(h) << 0;
    };
    bad("compressed (ADPCM)", [](WaveHeader& h) { h.tag = 2; });
    bad("no channel", [](WaveHeader& h) { h.channels = 0; });
    bad("three channels", [](WaveHeader& h) {
        h.channels = 3;
        h.blockAlign = 6;
        h.byteRate = 44100 * 6;
    });
    bad("24 bits", [](WaveHeader& h) {
        h.bits = 24;
        h.blockAlign = 3;
        h.byteRate = 44100 * 3;
    });
    bad("rate 0", [](WaveHeader& h) {
        h.rate = 0;
        h.byteRate = 0;
    });
    bad("rate 4,000,000,000", [](WaveHeader& h) {
        h.rate = 4000000000u;
        h.byteRate = 4000000000u;  // wraps: not rate × 2 either
    });
    bad("block size not channels × bits", [](WaveHeader& h) { h.blockAlign = 4; });
    bad("block size 0", [](WaveHeader& h) { h.blockAlign = 0; });
    bad("byte rate wrong", [](WaveHeader& h) { h.byteRate = 44100; });
    WaveHeader extensible = good;
    extensible.tag = 0xFFFE;
    // cbSize 22, valid bits, channel mask, then a subformat GUID of tag 3 (float).
    const QByteArray floatFormat = FormatBody(extensible) + Le(22, 2) + Le(16, 2) + Le(4, 4) +
                                   Le(3, 2) + QByteArray(14, '\x01');
    QTest::newRow("extensible, not PCM") << Riff(Chunk("fmt ", floatFormat) + data) << 0;
    QTest::newRow("extensible, cut short")
        << Riff(Chunk("fmt ", FormatBody(extensible) + Le(22, 2)) + data) << 0;
    QByteArray pcmFormat = floatFormat;
    pcmFormat[24] = 1;  // the PCM subformat
    QTest::newRow("extensible PCM") << Riff(Chunk("fmt ", pcmFormat) + data) << 100;
}

void BadInput::keySoundHeaders() {
    QFETCH(QByteArray, file);
    QFETCH(int, frames);
    std::vector<std::int16_t> stereo;
    QCOMPARE(Parse(file, &stereo), frames > 0);
    if (frames > 0) QCOMPARE(int(stereo.size()), 2 * frames);
    // The player given the same file: a refused one beeps, a read one plays.
    QVERIFY(WriteAll(filePath("abc.wav"), file));
    KeySoundPlayer player([](std::string*) { return std::make_unique<SilentSink>(); });
    player.playWave(filePath("abc.wav"));
}

// The real key sound cut short at every length, and with random bytes
// written over each header field: refused or read, never past its end.
void BadInput::keySoundDamage() {
    const QByteArray good = ReadAll(QStringLiteral(TYVAREL_PROGRAM_DIR) + "abc.wav");
    std::vector<std::int16_t> whole;
    QVERIFY(Parse(good, &whole));
    const std::size_t frames = whole.size() / 2;
    int read = 0;
    for (int length = 0; length < 200; ++length) read += Parse(good.left(length), &whole);
    QCOMPARE(read, 0);  // the header alone does not fit the file's sizes
    for (int round = 0; round < 20000; ++round) {
        QByteArray damaged = good;
        const int changes = 1 + QRandomGenerator::global()->bounded(4);
        for (int i = 0; i < changes; ++i) {
            damaged[QRandomGenerator::global()->bounded(44)] =
                char(QRandomGenerator::global()->bounded(256));
        }
        if (round % 2) damaged.truncate(QRandomGenerator::global()->bounded(good.size()));
        std::vector<std::int16_t> out;
        if (Parse(damaged, &out)) {
            // At most the file's bytes as 8-bit mono at the lowest rate.
            QVERIFY(out.size() / 2 <= std::size_t(damaged.size()) * 44100 / 8000 + 1);
            QVERIFY(!out.empty());
        }
    }
    QVERIFY(frames > 3900);
}

QTEST_MAIN(BadInput)
#include "tst_badinput.moc"
