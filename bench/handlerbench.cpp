// Costs of the trainer's handlers in the real main window (offscreen):
//   - a letter key: the key event through the key preview to FormKeyPress
//     (with the key sound through the player, on a device when there is
//     one, else in silence at the device's pace), then the repaint of the slot;
//   - a code key: the key event to the entry box and Edit1KeyPress, then on a
//     commit the repaint of the refilled slot;
//   - ShowPicture: loading and decoding one picture and repainting the box;
//   - FillSlot: one draw of an item into a slot, per mode;
//   - LoadDataFiles: every real data file.
// Each figure is the median (and the 99th percentile) of many single calls,
// timed with the steady clock.
//
//   handlerbench [PROGRAM_DIR [SECTION]]   (default: the build folder, all sections)
// SECTION (letters, codes, pictures, fills, loads) runs one part alone, for a profiler;
// "startup" times the parts of start-up once, in a fresh process.
#include <QApplication>
#include <QLabel>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/Unit1.h"
#include "chardata/picturenumbers.h"
#include "platform/soundoutput.h"
#include "sound/keysoundplayer.h"
#include "sound/mp3player.h"
#include "testplatform.h"
#include "tyvarel_config.h"

using namespace tyvarel;
using Clock = std::chrono::steady_clock;

namespace {

class NoNotifier : public Notifier {
public:
    void show(const QString& text, const QString&, Icon) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    }
};

class NoView : public SlotView {
public:
    void setSlotText(int, const QByteArray&) override {}
};

struct Figures {
    std::vector<double> us;
    void add(Clock::time_point a, Clock::time_point b) {
        us.push_back(std::chrono::duration<double, std::micro>(b - a).count());
    }
    void print(const char* what) {
        std::sort(us.begin(), us.end());
        const double median = us[us.size() / 2];
        const double p99 = us[us.size() * 99 / 100];
        double sum = 0;
        for (double u : us) sum += u;
        std::printf("%-52s %10.1f %10.1f %10.1f %9zu\n", what, median, p99, sum / us.size(),
                    us.size());
    }
};

// The window over the given sound outputs, shown and painted once.
std::unique_ptr<test::Harness> MakeWindow(const QString& folder, std::shared_ptr<MusicOutput> music,
                                          std::shared_ptr<KeySoundOutput> keySound) {
    auto window = std::make_unique<test::Harness>(
        folder, test::Harness::Services{std::move(music), std::move(keySound),
                                        std::make_shared<NoNotifier>(),
                                        std::make_shared<ClockRandomDraw>()});
    window->form->show();
    QApplication::processEvents();
    return window;
}

void Start(TForm1& form, int mode) {
    test::Start(form, mode, 7);
    QApplication::processEvents();
}

void LetterKeys(TForm1& form, const char* what, int count) {
    Start(form, 1);
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &form;
    QWidget* slot1 = form.control("Label1");
    Figures whole, handler, paint;
    for (int i = 0; i < count; ++i) {
        const char letter = form.slotText(1).at(0);
        const auto a = Clock::now();
        test::Press(target, letter);
        const auto b = Clock::now();
        slot1->repaint();
        const auto c = Clock::now();
        whole.add(a, c);
        handler.add(a, b);
        paint.add(b, c);
    }
    form.Button2Click();
    whole.print(what);
    handler.print("  of which the key event (FormKeyPress, sound)");
    paint.print("  of which the repaint of the slot");
}

void CodeKeys(TForm1& form, const char* what, int answers) {
    Start(form, 7);
    QWidget* edit = form.control("Edit1");
    QWidget* slot1 = form.control("Label1");
    Figures perKey;
    for (int i = 0; i < answers; ++i) {
        QByteArray keys = form.slotArrays()[kModeWb][1].codes[1].toLower();
        if (keys.size() < 4) keys += ' ';
        for (int k = 0; k < keys.size(); ++k) {
            const auto a = Clock::now();
            test::Press(edit, keys[k]);
            if (k + 1 == keys.size()) slot1->repaint();  // the commit refills slot 1
            perKey.add(a, Clock::now());
        }
    }
    form.Button2Click();
    perKey.print(what);
}

void Pictures(TForm1& form) {
    QWidget* box = form.control("Image1");
    Figures f;
    for (int round = 0; round < 2; ++round) {
        for (int n = 1; n <= tyvarel::kCommonCount; ++n) {
            const auto a = Clock::now();
            form.hints().ShowPicture(n);
            box->repaint();
            f.add(a, Clock::now());
        }
    }
    const QByteArray what = "ShowPicture + picture box repaint, pixel ratio " +
                            QByteArray::number(box->devicePixelRatio());
    f.print(what.constData());
}

void Fills(const DataFiles& files) {
    SlotArrays items;
    ClockRandomDraw random;
    NoView view;
    for (int mode = 0; mode < kModeCount; ++mode) {
        if (!IsCodeMode(mode)) continue;
        Figures f;
        for (int i = 0; i < 200000; ++i) {
            const auto a = Clock::now();
            FillSlot(mode, 1 + i % 4, files, items, random, view);
            f.add(a, Clock::now());
        }
        f.print(QStringLiteral("FillSlot, %1 (mode %2)")
                    .arg(QString::fromUtf8(kModes[mode].label))
                    .arg(mode)
                    .toUtf8()
                    .constData());
    }
}

void Loads(const QString& folder) {
    Figures f;
    for (int i = 0; i < 300; ++i) {
        DataFiles files;
        const auto a = Clock::now();
        const LoadResult r = LoadDataFiles(folder, config::kDataKey, files);
        f.add(a, Clock::now());
        if (r.status != LoadStatus::kLoaded) {
            std::fprintf(stderr, "LoadDataFiles failed at %s\n", qPrintable(r.failedFile));
            return;
        }
    }
    f.print("LoadDataFiles (every real file)");
}

// Where start-up time goes: each part once, in the order the program takes
// them, in a fresh process (so the first figures include the cold caches).
void StartupParts(const QString& folder) {
    auto ms = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    };
    const auto t0 = Clock::now();
    auto sound = std::make_shared<Mp3Player>();
    KeySoundPlayer keys;
    sound->audioOpen();  // opens the libraries and the devices, and waits for them
    keys.audioOpen();
    const auto t1 = Clock::now();
    QString error;
    sound->openMusic(folder + QStringLiteral("Test1.mp3"), &error);
    sound->playMusic();
    const auto t2 = Clock::now();
    auto counting = std::make_shared<test::CountingSound>();
    test::Harness window(folder, {counting, counting, std::make_shared<NoNotifier>(),
                                  std::make_shared<ClockRandomDraw>()});
    TForm1& form = *window.form;
    const auto t3 = Clock::now();
    form.show();
    form.repaint();
    const auto t4 = Clock::now();
    DataFiles files;
    LoadDataFiles(folder, config::kDataKey, files);
    const auto t5 = Clock::now();
    std::printf("start-up parts, milliseconds (first time in this process):\n");
    std::printf("  audio libraries, the two streams         %8.1f\n", ms(t0, t1));
    std::printf("  open and play Test1.mp3                  %8.1f\n", ms(t1, t2));
    std::printf("  TForm1: controls, fonts, data files      %8.1f\n", ms(t2, t3));
    std::printf("  first show and paint                     %8.1f\n", ms(t3, t4));
    std::printf("  (of the TForm1 part: LoadDataFiles again %8.1f)\n", ms(t4, t5));
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) + QLatin1Char('/')
                                    : QStringLiteral(TYVAREL_PROGRAM_DIR);
    const QString only = argc > 2 ? QString::fromLatin1(argv[2]) : QString();
    if (only == QLatin1String("startup")) {
        StartupParts(folder);
        return 0;
    }
    auto run = [&only](const char* section) {
        return only.isEmpty() || only == QLatin1String(section);
    };
    std::printf("%-52s %10s %10s %10s %9s\n", "microseconds per call", "median", "p99", "mean",
                "calls");
    {
        auto window =
            MakeWindow(folder, std::make_shared<Mp3Player>(), std::make_shared<KeySoundPlayer>());
        TForm1* form = window->form.get();
        if (run("letters")) LetterKeys(*form, "letter key + slot repaint (key sound)", 20000);
        if (run("codes")) CodeKeys(*form, "code key + slot repaint at commit (key sound)", 5000);
        if (run("pictures")) Pictures(*form);
        if (run("fills")) Fills(form->dataFiles());
    }
    if (only.isEmpty()) {
        auto counting = std::make_shared<test::CountingSound>();
        auto window = MakeWindow(folder, counting, counting);
        TForm1* form = window->form.get();
        LetterKeys(*form, "letter key + slot repaint (no sound)", 20000);
        CodeKeys(*form, "code key + slot repaint at commit (no sound)", 5000);
    }
    if (run("loads")) Loads(folder);
    return 0;
}
