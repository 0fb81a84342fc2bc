#include "app/Unit1.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QMenu>
#include <QRadioButton>

#include <utility>

#include "app/keypreview.h"
#include "chardata/gbk.h"
#include "chardata/modes.h"
#include "extras/layout.h"
#include "extras/songfont.h"
#include "platform/keysoundoutput.h"
#include "platform/musicoutput.h"
#include "platform/shell.h"
#include "tyvarel_config.h"
#include "ui_Unit1.h"

namespace tyvarel {
namespace {

// The states that fill the screen: the full-screen layout belongs to them.
constexpr Qt::WindowStates kFilledStates = Qt::WindowMaximized | Qt::WindowFullScreen;

}  // namespace

TForm1::TForm1(Platform platform, ProgressServices progress, QWidget* parent)
    : QWidget(parent),
      platform_(std::move(platform)),
      ui_(new Ui::TForm1),
      progressServices_(std::move(progress)) {
    createControls();
    createFonts();
    createComponents();
    createConnections();
    FormCreate();
}

TForm1::~TForm1() {
    qApp->removeEventFilter(keyFilter_.get());
    FormDestroy();
}

void TForm1::createControls() {
    ui_->setupUi(this);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowState(Qt::WindowNoState);
    // No maximum size, so that the window manager offers to maximise; the
    // window system puts a windowed resize back (MainFrame).
    setMinimumSize(kWindowedClientWidth, kWindowedClientHeight);
    slotLabels_ = {nullptr, ui_->Label1, ui_->Label2, ui_->Label3, ui_->Label4};
    for (int slot = 1; slot <= 4; ++slot) slotTexts_[slot] = ToGbk(QStringLiteral("练"));
    createSelectors();
    for (QWidget* w : findChildren<QWidget*>()) {
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            button->setAccessibleName(button->text());
    }
    timer1_.setInterval(1000);
    timer2_.setInterval(1000);
    applyLayout(DesignLayout());
}

// RadioGroup1's items are the modes' labels; Tab visits each group as one
// stop, in the window's order.
void TForm1::createSelectors() {
    QStringList labels;
    for (const Mode& mode : kModes) labels << QString::fromUtf8(mode.label);
    ui_->RadioGroup1->setItems(labels);
    modeGroup_ = new QButtonGroup(this);
    timeGroup_ = new QButtonGroup(this);
    QList<QWidget*> chain = {ui_->Button1, ui_->Button2, ui_->Edit1};
    const std::pair<SelectorBox*, QButtonGroup*> groups[] = {{ui_->RadioGroup1, modeGroup_},
                                                             {ui_->RadioGroup2, timeGroup_}};
    for (const auto& [box, group] : groups) {
        const QList<QRadioButton*> items = box->items();
        for (int i = 0; i < items.size(); ++i) {
            group->addButton(items[i], i);
            chain.append(items[i]);
        }
        box->keepOneTabStop();
    }
    chain.append({ui_->Button4, ui_->Button5, ui_->Button6});
    for (int i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
}

void TForm1::createFonts() {
    setFont(SongFont(14));
    QPalette black = palette();
    black.setColor(QPalette::WindowText, Qt::black);
    for (int slot = 1; slot <= 4; ++slot) slotLabels_[slot]->setPalette(black);
    setSlotFontPoints(150);
    ui_->Label5->setFont(SongFont(19, true));
    // The synthesised bold reaches a pixel past the last letter's advance.
    ui_->Label5->setContentsMargins(0, 0, 1, 0);
    ui_->Label5->setPalette(black);
    ui_->Label6->setFont(SongFont(16));
    ui_->Label7->setFont(SongFont(19));
    ui_->Edit1->setFont(SongFont(35, true));
    // The selectors put their items on the rows of this font's line.
    ui_->RadioGroup1->setFont(SongFont(19));
    ui_->RadioGroup2->setFont(SongFont(19));
}

void TForm1::createComponents() {
    frame_ = platform_.windowSystem->frameMainWindow(this, [this] { close(); });
    boxes_ = std::make_unique<QueuedNotifier>(platform_.notifier, this);
    keyFilter_ = std::make_unique<KeyPreviewFilter>(
        this, [this] { return keyPreview_; }, [this](char& key) { FormKeyPress(key); });
    qApp->installEventFilter(keyFilter_.get());
    sounds_ =
        std::make_unique<SoundCues>(*platform_.music, *platform_.keySound, platform_.programFolder,
                                    [this](const QString& m) { reportAudioError(m); });
    run_ = std::make_unique<RunController>(
        *this, [this](const QString& name) { sounds_->PlayMusic(name); },
        [this](int mode, int slot) { fillSlot(mode, slot); });
    letters_ = std::make_unique<LetterDrill>(
        *this, *platform_.random, [this] { playKeySound(); }, [this] { run_->letterHit(); });
    // The drill plays the key sound, refills and counts through its view.
    codes_ = std::make_unique<CodeDrill>(*this, slots_);
    hints_ = std::make_unique<Hints>(*this, slots_);
    help_ = std::make_unique<HelpMenu>(this, *platform_.windowSystem, *platform_.shell,
                                       platform_.programFolder);
    help_->menu()->setObjectName(QStringLiteral("PopupMenu1"));
    createProgress();
}

void TForm1::createProgress() {
    ProgressParts parts;
    parts.mainWindow = this;
    parts.run = run_.get();
    parts.codes = codes_.get();
    parts.hints = hints_.get();
    parts.letters = letters_.get();
    parts.items = &slots_;
    parts.files = &files_;
    parts.uniform = platform_.random.get();
    parts.boxes = boxes_.get();
    parts.windows = platform_.windowSystem.get();
    parts.selectedMode = [this] { return selectedMode(); };
    // A run of weak items is an ordinary Start of its mode, with a test time
    // chosen when none is.
    parts.startRun = [this](int mode) {
        if (run_->state() != RunState::kIdle || modeGroup_->button(mode) == nullptr) return false;
        modeGroup_->button(mode)->setChecked(true);
        if (selectedTestTime() < 0) timeGroup_->button(0)->setChecked(true);
        Button1Click();
        return run_->state() == RunState::kRunning;
    };
    progress_ = std::make_unique<ProgressLink>(std::move(progressServices_), std::move(parts));
    help_->setProgressOpener([this] { progress_->openWindow(); });
}

void TForm1::createConnections() {
    connect(ui_->Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(ui_->Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(ui_->Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(ui_->Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(ui_->Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(&timer1_, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(&timer2_, &QTimer::timeout, this, [this] { Timer2Timer(); });
    ui_->Edit1->onKeyDown = [this](int vk) { Edit1KeyDown(vk); };
    ui_->Edit1->onKeyPress = [this](char& key) { Edit1KeyPress(key); };
}

void TForm1::FormCreate() {
    const LoadResult loaded = LoadDataFiles(platform_.programFolder(), config::kDataKey, files_);
    if (loaded.status != LoadStatus::kLoaded) {
        // The last step of start-up: shown at once, and the program ends.
        platform_.notifier->show(QStringLiteral("打开字库失败！"), QStringLiteral("失败"),
                                 Notifier::Icon::kNone);
        quitRequested_ = true;
        return;
    }
    // The real player opens its device once the window is up.
    sounds_->playMusicWhenReady(this, QStringLiteral("Test1.mp3"));
    progress_->openAfterFirstPaint();
    timer2_.start();
    // A screen too small for the windowed frame opens it maximised, with the
    // full-screen layout; 窗口 still gives the windowed frame.
    frame_->centre({kWindowedOuterWidth, kWindowedOuterHeight});
}

void TForm1::closeEvent(QCloseEvent* event) {
    FormClose();
    boxes_->dropPending();
    event->accept();
    emit closed();
}

void TForm1::FormClose() {
    progress_->windowClosing();
    timer1_.stop();
    ReleaseDataFiles(files_);
}

void TForm1::reportAudioError(const QString& message) {
    boxes_->show(message, QStringLiteral("Tyvarel 2017"), Notifier::Icon::kError);
}

void TForm1::Button1Click() { run_->startOrPause(); }
void TForm1::Button2Click() { run_->end(); }
void TForm1::Button4Click() { close(); }
void TForm1::Button5Click() { help_->popUpAtPointer(); }
void TForm1::Timer1Timer() { run_->tick(); }
void TForm1::Timer2Timer() { sounds_->loopMusic(); }
void TForm1::FormKeyPress(char& key) { letters_->onKey(key); }
void TForm1::Edit1KeyPress(char& key) { codes_->onKey(key); }
void TForm1::Edit1KeyDown(int vk) { hints_->showHint(vk); }

void TForm1::Button6Click() {
    bringToFront();
    // While a run is paused neither path may be switched on: the entry box
    // cannot take the focus, and characters typed then would be counted.
    const bool paused = run_->state() == RunState::kPaused;
    if (!paused) {
        if (!IsCodeMode(selectedMode())) {
            setKeyPreview(true);
        } else {
            focusEntry();
        }
    }
    if (!fullScreen_) {
        frame_->maximise();
        setFullScreenState(true);
    } else {
        frame_->restore();
        setFullScreenState(false);
    }
}

// The system-command handler: maximising applies the full-screen layout, a
// restore (from maximised or minimised) the windowed one, whether the toggle,
// the title bar, the window menu or a key of the window manager asked for it.
// The manager's full screen counts as a maximise, and leaving it as a restore;
// a window minimised while maximised comes back maximised, with its layout.
void TForm1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    const auto old = static_cast<QWindowStateChangeEvent*>(event)->oldState();
    const Qt::WindowStates now = windowState();
    if (now & kFilledStates) {
        applyFullScreenLayout();
    } else if (!(now & Qt::WindowMinimized) && (old & (kFilledStates | Qt::WindowMinimized))) {
        applyWindowedLayout();
    }
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A window system may report the maximised size after the state change;
    // a windowed resize is the frame's to put back.
    if (windowState() & kFilledStates) applyFullScreenLayout();
}

}  // namespace tyvarel
