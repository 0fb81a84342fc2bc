// Tests of the sound tool: the score reader, the seamless loop, loudness,
// the key sound, and the three files the build places beside the program.
#include <SDL.h>
#include <SDL_mixer.h>

#include <QFile>
#include <QtTest>
#include <cmath>
#include <map>

#include "instruments.h"
#include "keysound.h"
#include "mp3encoder.h"
#include "renderer.h"
#include "score.h"

using namespace tyvarel::soundtool;

namespace {

Score LoadScore(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
    ScoreResult r = ParseScore(file.readAll().toStdString());
    if (!r.score) qFatal("%s:%d: %s", qPrintable(path), r.error.line, r.error.message.c_str());
    return *r.score;
}

QString SourcePath(const char* relative) { return QString(TYVAREL_SOURCE_DIR "/") + relative; }

// The finished sound of a score, made once per run of the tests.
const Stereo& FinishedSound(const QString& path) {
    static std::map<QString, Stereo> made;
    auto it = made.find(path);
    if (it == made.end()) it = made.emplace(path, RenderForFile(LoadScore(path))).first;
    return it->second;
}

std::uint32_t LittleEndian(const QByteArray& b, int at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(b[at + i]);
    return v;
}

}  // namespace

class TestSoundTool : public QObject {
    Q_OBJECT

private slots:
    void readsScores_data();
    void readsScores();
    void reportsFaultsWithTheirLine_data();
    void reportsFaultsWithTheirLine();
    void namesNotes_data();
    void namesNotes();
    void loopIsSeamless_data();
    void loopIsSeamless();
    void musicIsLevelledAndSoftEdged_data();
    void musicIsLevelledAndSoftEdged();
    void bothPiecesAreEquallyLoud();
    void synthesisIsDeterministic();
    void keySoundIsASoftTick();
    void builtKeySoundIsMonoPcmWave();
    void builtMusicDecodes_data();
    void builtMusicDecodes();
};

void TestSoundTool::readsScores_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("notes");
    QTest::addColumn<double>("beats");
    QTest::addColumn<QList<int>>("lastKeys");
    QTest::addColumn<double>("lastVelocity");
    const QString head = "tempo 90\nvoice a harp 0.5 0\n";
    QTest::newRow("notes, rest, chord")
        << head + "a: C4/2 r/1 E4+G4/1*0.5 |" << 3 << 4.0 << QList<int>{64, 67} << 0.5;
    QTest::newRow("sharp, flat, comment")
        << head + "a: F#4/2 Bb3/2 # closing words" << 2 << 4.0 << QList<int>{58} << 1.0;
    QTest::newRow("lines add up, bars checked")
        << head + "a: C4/1.5 D4/0.5 E4/2 |\na: G4/4 |" << 4 << 8.0 << QList<int>{67} << 1.0;
    QTest::newRow("repeated line, hits")
        << head + "a*8: x/0.5*0.3" << 8 << 4.0 << QList<int>{0} << 0.3;
    QTest::newRow("three beats a bar") << "tempo 90\nbeats 3\nvoice a bass 1 0\na: C2/3 | C2/3 |"
                                       << 2 << 6.0 << QList<int>{36} << 1.0;
}

void TestSoundTool::readsScores() {
    QFETCH(QString, text);
    ScoreResult r = ParseScore(text.toStdString());
    QVERIFY2(r.score, r.error.message.c_str());
    const Voice& v = r.score->voices.at(0);
    QFETCH(int, notes);
    QCOMPARE(int(v.notes.size()), notes);
    QFETCH(double, beats);
    QCOMPARE(r.score->lengthBeats(), beats);
    QFETCH(QList<int>, lastKeys);
    QCOMPARE(QList<int>(v.notes.back().keys.begin(), v.notes.back().keys.end()), lastKeys);
    QFETCH(double, lastVelocity);
    QCOMPARE(v.notes.back().velocity, lastVelocity);
    // Notes follow one another without gaps.
    QCOMPARE(v.notes.back().startBeat + v.notes.back().beats, beats);
}

void TestSoundTool::reportsFaultsWithTheirLine_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    const QString head = "tempo 90\nvoice a flute 0.5 0\n";
    QTest::newRow("unknown statement") << "tempo 90\nloudness 3\n" << 2;
    QTest::newRow("tempo out of range") << "tempo 500\n" << 1;
    QTest::newRow("note without length") << head + "a: C4/4\na: C4 D4/3\n" << 4;
    QTest::newRow("not a note name") << head + "a: H4/4\n" << 3;
    QTest::newRow("octave out of range") << head + "a: C9/4\n" << 3;
    QTest::newRow("zero length") << head + "a: C4/0 C4/4\n" << 3;
    QTest::newRow("velocity above 1") << head + "a: C4/4*1.5\n" << 3;
    QTest::newRow("bar line inside a bar") << head + "\n# two bars\na: C4/3 | C4/1\n" << 5;
    QTest::newRow("undeclared voice") << head + "b: C4/4\n" << 3;
    QTest::newRow("unknown instrument") << "tempo 90\nvoice a tuba 1 0\n" << 2;
    QTest::newRow("pan out of range") << "tempo 90\nvoice a flute 1 2\n" << 2;
    QTest::newRow("bad repeat count") << head + "a*0: C4/4\n" << 3;
    QTest::newRow("voices of unequal length")
        << "tempo 90\nvoice a flute 1 0\nvoice b bass 1 0\na: C4/4\nb: C2/2\n"
        << 3;
    QTest::newRow("not whole bars") << head + "a: C4/3\n" << 0;
    QTest::newRow("no tempo") << "voice a flute 1 0\n" << 0;
    QTest::newRow("notes before tempo") << "voice a flute 1 0\na: C4/4\ntempo 90\n" << 2;
}

void TestSoundTool::reportsFaultsWithTheirLine() {
    QFETCH(QString, text);
    QFETCH(int, line);
    ScoreResult r = ParseScore(text.toStdString());
    QVERIFY(!r.score);
    QCOMPARE(r.error.line, line);
    QVERIFY(!r.error.message.empty());
}

void TestSoundTool::namesNotes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("key");  // -1: not a note name
    QTest::newRow("middle C") << "C4" << 60;
    QTest::newRow("concert A") << "A4" << 69;
    QTest::newRow("sharp") << "F#3" << 54;
    QTest::newRow("flat") << "Bb5" << 82;
    QTest::newRow("flat across the octave") << "Cb4" << 59;
    QTest::newRow("lowest") << "C0" << 12;
    QTest::newRow("lower case") << "c4" << -1;
    QTest::newRow("no octave") << "C#" << -1;
    QTest::newRow("octave 9") << "A9" << -1;
    QTest::newRow("trailing text") << "C4x" << -1;
}

void TestSoundTool::namesNotes() {
    QFETCH(QString, name);
    QFETCH(int, key);
    auto got = KeyOfNoteName(name.toStdString());
    QCOMPARE(got ? *got : -1, key);
}

void TestSoundTool::loopIsSeamless_data() {
    QTest::addColumn<QString>("score");
    QTest::newRow("chord ringing past the end") << SourcePath("tests/fixtures/sound/wrap.txt");
    QTest::newRow("calm piece") << SourcePath("data/music/calm.txt");
    QTest::newRow("lively piece") << SourcePath("data/music/lively.txt");
}

void TestSoundTool::loopIsSeamless() {
    QFETCH(QString, score);
    const Score s = LoadScore(score);
    const Stereo loop = RenderLoop(s);
    const Stereo twice = RenderPasses(s, 2);
    const std::size_t n = LoopFrames(s);
    QCOMPARE(loop.frames(), n);
    // Played end to start, the loop sounds exactly like the second of two
    // passes played without a break.
    double worst = 0, scale = Peak(loop);
    for (std::size_t i = 0; i < n; ++i) {
        worst = std::max(worst, double(std::fabs(loop.left[i] - twice.left[n + i])));
        worst = std::max(worst, double(std::fabs(loop.right[i] - twice.right[n + i])));
    }
    QVERIFY2(worst < 1e-4 * scale, qPrintable(QString("differs by %1").arg(worst)));
    // ...and what rang past the end really is there at the start (the first
    // of the two passes has nothing before it).
    double carried = 0;
    for (std::size_t i = 0; i < std::size_t(kSampleRate / 4); ++i)
        carried = std::max(carried, double(std::fabs(loop.left[i] - twice.left[i])));
    QVERIFY2(carried > 1e-3 * scale, "nothing rang past the end of the piece");
}

void TestSoundTool::musicIsLevelledAndSoftEdged_data() {
    QTest::addColumn<QString>("score");
    QTest::newRow("calm") << SourcePath("data/music/calm.txt");
    QTest::newRow("lively") << SourcePath("data/music/lively.txt");
}

void TestSoundTool::musicIsLevelledAndSoftEdged() {
    QFETCH(QString, score);
    const Score s = LoadScore(score);
    QVERIFY(s.lengthSeconds() >= 30 && s.lengthSeconds() <= 90);
    const Stereo& sound = FinishedSound(score);
    QVERIFY2(Peak(sound) <= std::pow(10.0, -1.0 / 20) + 1e-6, "peaks above -1 dBFS");
    QVERIFY2(std::fabs(RmsDb(sound) + 18) < 1.0, qPrintable(QString::number(RmsDb(sound))));
    // Soft ends: silent at both edges, yet sounding again within a tenth of a second.
    const std::size_t last = sound.frames() - 1;
    for (std::size_t i : {std::size_t(0), last}) {
        QVERIFY(std::fabs(sound.left[i]) < 1e-3);
        QVERIFY(std::fabs(sound.right[i]) < 1e-3);
    }
    double early = 0;
    for (std::size_t i = 0; i < std::size_t(kSampleRate / 10); ++i)
        early = std::max(early, double(std::fabs(sound.left[i])));
    QVERIFY2(early > 0.01, "the piece starts with a long silence");
}

void TestSoundTool::bothPiecesAreEquallyLoud() {
    const double calm = RmsDb(FinishedSound(SourcePath("data/music/calm.txt")));
    const double lively = RmsDb(FinishedSound(SourcePath("data/music/lively.txt")));
    QVERIFY2(std::fabs(calm - lively) < 1.0, qPrintable(QString("%1 / %2").arg(calm).arg(lively)));
}

void TestSoundTool::synthesisIsDeterministic() {
    const Score s = LoadScore(SourcePath("tests/fixtures/sound/wrap.txt"));
    const std::vector<unsigned char> a = EncodeMp3(RenderForFile(s));
    const std::vector<unsigned char> b = EncodeMp3(RenderForFile(s));
    QVERIFY(!a.empty());
    QVERIFY(a == b);
    QCOMPARE(EncodeWav(KeySound()), EncodeWav(KeySound()));
}

void TestSoundTool::keySoundIsASoftTick() {
    const std::vector<float> tick = KeySound();
    const double seconds = double(tick.size()) / kSampleRate;
    QVERIFY(seconds >= 0.04 && seconds <= 0.12);
    double top = 0, sum = 0, head = 0, tail = 0;
    const std::size_t tenMs = kSampleRate / 100;
    for (std::size_t i = 0; i < tick.size(); ++i) {
        top = std::max(top, double(std::fabs(tick[i])));
        sum += tick[i];
        if (i < tenMs) head += tick[i] * tick[i];
        if (i >= tick.size() - tenMs) tail += tick[i] * tick[i];
    }
    QVERIFY(top > 0.2 && top < 0.9);
    QVERIFY2(std::fabs(sum / tick.size()) < 1e-5, "the tick has an offset from zero");
    QVERIFY(std::fabs(tick.front()) < 1e-3);
    QVERIFY(std::fabs(tick.back()) < 1e-3);
    QVERIFY2(tail < head * 1e-3, "the tick does not die away");
}

void TestSoundTool::builtKeySoundIsMonoPcmWave() {
    QFile file(TYVAREL_PROGRAM_DIR "abc.wav");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray b = file.readAll();
    QVERIFY(b.size() > 44);
    QCOMPARE(b.left(4), QByteArray("RIFF"));
    QCOMPARE(LittleEndian(b, 4, 4), std::uint32_t(b.size() - 8));
    QCOMPARE(b.mid(8, 8), QByteArray("WAVEfmt "));
    QCOMPARE(LittleEndian(b, 20, 2), 1u);      // PCM
    QCOMPARE(LittleEndian(b, 22, 2), 1u);      // mono
    QCOMPARE(LittleEndian(b, 24, 4), 44100u);  // frames per second
    QCOMPARE(LittleEndian(b, 34, 2), 16u);     // bits
    QCOMPARE(b.mid(36, 4), QByteArray("data"));
    const std::uint32_t data = LittleEndian(b, 40, 4);
    QCOMPARE(data, std::uint32_t(b.size() - 44));
    const double seconds = data / 2 / 44100.0;
    QVERIFY(seconds >= 0.04 && seconds <= 0.12);
}

void TestSoundTool::builtMusicDecodes_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("score");
    QTest::newRow("Test1.mp3, between runs") << "Test1.mp3" << SourcePath("data/music/calm.txt");
    QTest::newRow("Test0.mp3, during a run") << "Test0.mp3" << SourcePath("data/music/lively.txt");
}

void TestSoundTool::builtMusicDecodes() {
    QFETCH(QString, file);
    QFETCH(QString, score);
    const QString path = QString(TYVAREL_PROGRAM_DIR) + file;
    QFile mp3(path);
    QVERIFY(mp3.open(QIODevice::ReadOnly));
    const QByteArray b = mp3.readAll();
    // Every frame: MPEG-1 layer III, 160 kbit/s, 44.1 kHz, stereo or joint stereo.
    int frames = 0;
    for (int at = 0; at + 4 <= b.size(); ++frames) {
        const auto h = [&](int i) { return static_cast<std::uint8_t>(b[at + i]); };
        QVERIFY2(h(0) == 0xFF && (h(1) & 0xFE) == 0xFA, qPrintable(QString("at %1").arg(at)));
        QCOMPARE(h(2) >> 4, 10);       // 160 kbit/s
        QCOMPARE((h(2) >> 2) & 3, 0);  // 44.1 kHz
        QVERIFY((h(3) >> 6) != 3);     // not mono
        at += 144 * 160000 / 44100 + ((h(2) >> 1) & 1);
    }
    QVERIFY(frames > 1000);

    // Decoding needs no sound device.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    QVERIFY(SDL_Init(SDL_INIT_AUDIO) == 0);
    QVERIFY2(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0, Mix_GetError());
    Mix_Music* music = Mix_LoadMUS(path.toLocal8Bit().constData());
    QVERIFY2(music, Mix_GetError());
    const double seconds = Mix_MusicDuration(music);
    Mix_FreeMusic(music);
    Mix_CloseAudio();
    SDL_Quit();
    QVERIFY2(seconds >= 30 && seconds <= 90, qPrintable(QString::number(seconds)));
    // The decoder trims the encoder's delay and padding: the length is the piece's.
    QVERIFY2(std::fabs(seconds - LoadScore(score).lengthSeconds()) < 0.05,
             qPrintable(QString::number(seconds)));
}

QTEST_GUILESS_MAIN(TestSoundTool)
#include "tst_soundtool.moc"
