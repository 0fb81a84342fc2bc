// Test doubles for the platform services of the main window, and a way to
// build a real TForm1 over them in a folder of the test's choosing.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>

#include "app/Unit1.h"
#include "chardata/gbk.h"
#include "chardata/modes.h"
#include "platform/keysoundoutput.h"
#include "platform/musicoutput.h"
#include "platform/platform.h"
#include "platform/shell.h"
#include "platform/windowsystem.h"
#include "windowsystem/boxstate.h"
#include "windowsystem/framecentre.h"

namespace tyvarel::test {

// Records every call of both outputs; music "plays" until told it has
// reached its end.
class RecordingSound : public MusicOutput, public KeySoundOutput {
public:
    MusicMode musicMode() const override { return mode; }
    void stopMusic() override {
        calls << QStringLiteral("stop");
        if (mode == MusicMode::kPlaying) mode = MusicMode::kStopped;
    }
    bool openMusic(const QString& path, QString* error) override {
        calls << QStringLiteral("open ") + QFileInfo(path).fileName();
        if (!QFileInfo::exists(path) || failOpen) {
            mode = MusicMode::kNotOpen;
            if (error) *error = QStringLiteral("cannot open ") + path;
            return false;
        }
        mode = MusicMode::kStopped;
        return true;
    }
    void playMusic() override {
        calls << QStringLiteral("play");
        if (mode != MusicMode::kNotOpen) mode = MusicMode::kPlaying;
    }
    void playWave(const QString& path) override { waves << QFileInfo(path).fileName(); }

    // The music has played to its end.
    void reachEnd() { mode = MusicMode::kStopped; }

    MusicMode mode = MusicMode::kNotOpen;
    bool failOpen = false;
    QStringList calls;
    QStringList waves;
};

// Records every box. With `holdMs` set it behaves as a real box does: it
// stays open for that long in a nested event loop of its own, while timers
// (the run clock, the music loop) go on firing; `whileOpen` then runs inside
// that loop as soon as the box is open, as the learner's doings meanwhile.
class RecordingNotifier : public Notifier {
public:
    struct Shown {
        QString text, caption;
        Icon icon;
    };
    void show(const QString& text, const QString& caption, Icon icon) override {
        shown.push_back({text, caption, icon});
        if (holdMs <= 0) return;
        QEventLoop loop;
        QTimer::singleShot(holdMs, &loop, &QEventLoop::quit);
        if (whileOpen) QTimer::singleShot(0, &loop, whileOpen);
        ++open;
        loop.exec();
        --open;
    }
    std::vector<Shown> shown;
    int holdMs = 0;
    std::function<void()> whileOpen;
    int open = 0;  // boxes open now
};

// Music that always "plays", and a count of the key sounds: for long runs,
// where a record of every call would grow without end.
class CountingSound : public MusicOutput, public KeySoundOutput {
public:
    MusicMode musicMode() const override { return MusicMode::kPlaying; }
    void stopMusic() override {}
    bool openMusic(const QString&, QString*) override { return true; }
    void playMusic() override {}
    void playWave(const QString&) override { ++waves; }
    long long waves = 0;
};

class RecordingShell : public Shell {
public:
    void openFile(const QString& path) override { opened << path; }
    void openAddress(const QString& address) override { opened << address; }
    QStringList opened;
};

// The window system of the offscreen window tests, where no manager frames,
// places or resizes a window: Qt's own maximise and restore, queued, and
// centring at once. The boxes keep their normal state as everywhere. It
// records the commands asked of it and keeps the main window's `gone`.
class TestWindowSystem : public WindowSystem {
public:
    class Frame : public MainFrame {
    public:
        Frame(QWidget* window, QStringList& asked)
            : window_(window), asked_(asked), windowed_(window->geometry()) {}
        void centre(QSize) override {
            PlaceByFrame(window_, WorkAreaOf(window_));
            windowed_ = window_->geometry();
        }
        QRect windowedGeometry() const override { return windowed_; }
        void setWindowedClientSize(QSize client) override {
            windowed_.setSize(client);
            window_->setMinimumSize(client);
            if (window_->windowState() == Qt::WindowNoState) window_->setGeometry(windowed_);
        }
        void maximise() override {
            asked_ << QStringLiteral("maximise");
            QMetaObject::invokeMethod(
                window_, [w = window_] { w->showMaximized(); }, Qt::QueuedConnection);
        }
        void restore() override {
            asked_ << QStringLiteral("restore");
            QMetaObject::invokeMethod(
                window_, [w = window_] { w->showNormal(); }, Qt::QueuedConnection);
        }

    private:
        QWidget* window_;
        QStringList& asked_;
        QRect windowed_;
    };
    std::unique_ptr<MainFrame> frameMainWindow(QWidget* window,
                                               std::function<void()> gone) override {
        mainWindowGone = std::move(gone);
        return std::make_unique<Frame>(window, asked);
    }
    void keepBoxShown(QWidget* box) override { KeepNormalState(box); }
    void centreOn(QWidget* window, std::function<QRect()> target) override {
        PlaceByFrame(window, target());
    }
    QStringList asked;
    std::function<void()> mainWindowGone;
};

// Gives the queued values in turn, then `fallback`; each value is taken
// modulo the range asked for.
class ScriptedRandom : public RandomDraw {
public:
    int draw(int n) override {
        draws.push_back(n);
        int v = fallback;
        if (!queue.empty()) {
            v = queue.front();
            queue.pop_front();
        }
        return n > 0 ? v % n : 0;
    }
    std::deque<int> queue;
    int fallback = 0;
    std::vector<int> draws;  // the ranges asked for
};

// The data files, in the order the loader reads them.
inline QStringList DataFileNames() {
    QStringList names;
    for (const int mode : kLoadOrder) names << QLatin1String(kModes[mode].dataFile);
    return names;
}

// A program folder with copies of the built data and sound files.
class ProgramFolder {
public:
    ProgramFolder() {
        const QDir built(QStringLiteral(TYVAREL_PROGRAM_DIR));
        for (const QString& name :
             DataFileNames() + QStringList{"Test1.mp3", "Test0.mp3", "abc.wav"})
            QFile::copy(built.filePath(name), path() + name);
    }
    QString path() const { return dir_.path() + QLatin1Char('/'); }
    void remove(const char* name) const { QFile::remove(path() + QLatin1String(name)); }
    void write(const char* name, const QByteArray& bytes) const {
        QFile f(path() + QLatin1String(name));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    }

private:
    QTemporaryDir dir_;
};

// The built program's folder: its data and sound files, read in place.
inline QString BuiltFolder() { return QStringLiteral(TYVAREL_PROGRAM_DIR); }

// A real main window over recording services, in a program folder of the
// test's choosing. Any of `Services` given replaces its recording double; the
// double then stays unused.
struct Harness {
    struct Services {
        std::shared_ptr<MusicOutput> music;
        std::shared_ptr<KeySoundOutput> keySound;
        std::shared_ptr<Notifier> notifier;
        std::shared_ptr<RandomDraw> random;
        std::shared_ptr<WindowSystem> windowSystem;
        ProgressServices progress;  // none: nothing is recorded
    };
    explicit Harness(const ProgramFolder& folder, Services replaced = {})
        : Harness(folder.path(), std::move(replaced)) {}
    explicit Harness(const QString& folder, Services replaced = {}) {
        Platform p;
        p.programFolder = [folder] { return folder; };
        p.notifier = replaced.notifier ? replaced.notifier : notifier;
        p.music = replaced.music ? replaced.music : std::shared_ptr<MusicOutput>(sound);
        p.keySound = replaced.keySound ? replaced.keySound : std::shared_ptr<KeySoundOutput>(sound);
        p.shell = shell;
        p.random = replaced.random ? replaced.random : random;
        p.windowSystem = replaced.windowSystem ? replaced.windowSystem
                                               : std::shared_ptr<WindowSystem>(windowSystem);
        form = std::make_unique<TForm1>(p, replaced.progress);
    }
    std::shared_ptr<RecordingSound> sound = std::make_shared<RecordingSound>();
    std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
    std::shared_ptr<RecordingShell> shell = std::make_shared<RecordingShell>();
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
    std::shared_ptr<TestWindowSystem> windowSystem = std::make_shared<TestWindowSystem>();
    std::unique_ptr<TForm1> form;
};

// The window over the built folder, the clock's random draw and a counting
// sound: for tests that drive whole runs with real key events.
struct CountingWindow {
    std::shared_ptr<CountingSound> sound = std::make_shared<CountingSound>();
    Harness harness{BuiltFolder(),
                    Harness::Services{sound, sound, nullptr, std::make_shared<ClockRandomDraw>()}};
    TForm1& form = *harness.form;
};

inline QByteArray G(const char* utf8) { return ToGbk(QString::fromUtf8(utf8)); }

// Clicks the selectors' items as a learner would pick them; -1 leaves a selector alone.
inline void Select(TForm1& f, int mode, int time = -1) {
    const auto pick = [&f](const char* group, int index) {
        if (index < 0) return;
        f.findChild<QAbstractButton*>(QStringLiteral("%1_%2").arg(QLatin1String(group)).arg(index))
            ->setChecked(true);
    };
    pick("RadioGroup1", mode);
    pick("RadioGroup2", time);
}

// Picks `mode` and test time `time` and presses Start.
inline void Start(TForm1& f, int mode, int time) {
    Select(f, mode, time);
    f.Button1Click();
}

// The keys a learner types to answer `code` in code mode `mode`: the code
// in lower case and, where its mode's commit rule asks for it, a space.
inline QByteArray TypedAnswer(int mode, const QByteArray& code) {
    const CommitRule rule = kModes[mode].commit;
    const bool space =
        rule == CommitRule::kSpace || (rule == CommitRule::kFourthKey && code.size() < 4);
    return code.toLower() + (space ? " " : "");
}

// Where typed keys go: the entry box in the code-entry modes, else the
// focused control, else the window itself.
inline QWidget* KeyTarget(TForm1& f, int mode) {
    if (IsCodeMode(mode)) return f.control("Edit1");
    QWidget* focused = QApplication::focusWidget();
    return focused != nullptr ? focused : &f;
}

// One typed letter, digit or space as a key press and release sent to
// `target`, so that it takes the program's own routes (the key preview, the
// entry box).
inline void Press(QWidget* target, char c) {
    const int key = c >= 'a' && c <= 'z'   ? Qt::Key_A + (c - 'a')
                    : c >= 'A' && c <= 'Z' ? Qt::Key_A + (c - 'A')
                    : c == ' '             ? Qt::Key_Space
                                           : Qt::Key_0 + (c - '0');
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(c)));
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(QChar(c)));
    QApplication::sendEvent(target, &release);
}

}  // namespace tyvarel::test
