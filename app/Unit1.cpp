#include "app/Unit1.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>

#include "app/keypreview.h"
#include "chardata/gbk.h"
#include "chardata/modes.h"
#include "extras/framecentre.h"
#include "extras/layout.h"
#include "extras/songfont.h"
#include "extras/wmstates.h"
#include "platform/keysoundoutput.h"
#include "platform/musicoutput.h"
#include "platform/shell.h"
#include "tyvarel_config.h"
#include "ui_Unit1.h"

namespace tyvarel {
namespace {

// The states that fill the screen: the full-screen layout belongs to them.
constexpr Qt::WindowStates kFilledStates = Qt::WindowMaximized | Qt::WindowFullScreen;

// Whether the windowed frame fits the work area of the screen the window
// opens on. The manager's frame is known only once the window is mapped;
// the one the windowed layout is made for (977 × 559 in all, larger than
// the common managers' frames) stands for it.
bool WindowedFrameFits(const QWidget* window) {
    const QScreen* screen =
        window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return true;
    const QSize area = screen->availableGeometry().size();
    return kWindowedOuterWidth <= area.width() && kWindowedOuterHeight <= area.height();
}

}  // namespace

TForm1::TForm1(Platform platform, QWidget* parent)
    : QWidget(parent), platform_(std::move(platform)), ui_(new Ui::TForm1) {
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
    // No maximum size, so that the window manager offers to maximise; a
    // windowed resize is put back (keepWindowedSize).
    setMinimumSize(kWindowedClientWidth, kWindowedClientHeight);
    settle_.setSingleShot(true);
    settle_.setInterval(200);
    puttingBack_.setSingleShot(true);
    puttingBack_.setInterval(500);
    slotLabels_ = {nullptr, ui_->Label1, ui_->Label2, ui_->Label3, ui_->Label4};
    for (int slot = 1; slot <= 4; ++slot) slotTexts_[slot] = ToGbk(QStringLiteral("练"));
    modeGroup_ = new QButtonGroup(this);
    timeGroup_ = new QButtonGroup(this);
    const QList<QRadioButton*> radios = findChildren<QRadioButton*>();
    for (QRadioButton* radio : radios) {
        const QString name = radio->objectName();
        const int index = name.section(QLatin1Char('_'), 1).toInt();
        (name.startsWith(QLatin1String("RadioGroup1")) ? modeGroup_ : timeGroup_)
            ->addButton(radio, index);
    }
    for (QWidget* w : findChildren<QWidget*>()) {
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            button->setAccessibleName(button->text());
    }
    timer1_.setInterval(1000);
    timer2_.setInterval(1000);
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
    boxes_ = std::make_unique<QueuedNotifier>(platform_.notifier, this);
    keyFilter_ = std::make_unique<KeyPreviewFilter>(
        this, [this] { return keyPreview_; }, [this](char& key) { FormKeyPress(key); });
    qApp->installEventFilter(keyFilter_.get());
    music_ = std::make_unique<Music>(*platform_.music, *platform_.keySound, platform_.programFolder,
                                     [this](const QString& m) { reportAudioError(m); });
    auto fill = [this](int mode, int slot) {
        FillSlot(mode, slot, files_, slots_, *platform_.random, *this);
    };
    run_ = std::make_unique<RunController>(
        *this, [this](const QString& name) { music_->PlayMusic(name); }, fill);
    auto keySound = [this] { music_->PlayKeySound(); };
    letters_ = std::make_unique<LetterDrill>(*this, *platform_.random, keySound,
                                             [this] { run_->letterHit(); });
    codes_ =
        std::make_unique<CodeDrill>(*this, slots_, keySound, fill, [this] { run_->codeHit(); });
    hints_ = std::make_unique<Hints>(*this, slots_);
    help_ = std::make_unique<HelpMenu>(this, *platform_.shell, platform_.programFolder);
}

void TForm1::createConnections() {
    connect(ui_->Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(ui_->Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(ui_->Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(ui_->Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(ui_->Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(&timer1_, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(&timer2_, &QTimer::timeout, this, [this] { Timer2Timer(); });
    connect(&settle_, &QTimer::timeout, this, [this] { keepWindowedSize(); });
    // The manager may apply a put-back in steps (the size first, the place
    // later): look once more when it has had time.
    connect(&puttingBack_, &QTimer::timeout, this, [this] {
        if (windowed()) putBack();
    });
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
    music_->playMusicWhenReady(this, QStringLiteral("Test1.mp3"));
    timer2_.start();
    // Centred on the desktop's work area; once shown, again by its frame.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        setGeometry(QRect(
            area.topLeft() + QPoint((area.width() - width()) / 2, (area.height() - height()) / 2),
            size()));
    }
    windowedGeometry_ = geometry();
}

void TForm1::showAtStart() {
    // A screen too small for the windowed frame (1080 lines at 200 % leave
    // 960 × 540 points) gets the full-screen layout from the start, maximised
    // before the window is mapped, without the windowed frame's minimum (the
    // manager would keep the window that wide); 窗口 still gives the frame,
    // whose size the put-back keeps.
    if (!WindowedFrameFits(this)) {
        setMinimumSize(0, 0);
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    show();
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!followsNativeSize_) {
        followsNativeSize_ = true;
        FollowNativeSize(this);
    }
    if (placedByFrame_ || !windowed()) return;
    placedByFrame_ = true;
    CentreFrame(this, [this] {
        QScreen* s = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
        return s != nullptr ? s->availableGeometry() : frameGeometry();
    });
}

void TForm1::closeEvent(QCloseEvent* event) {
    FormClose();
    boxes_->dropPending();
    event->accept();
    emit closed();
}

void TForm1::FormClose() {
    timer1_.stop();
    ReleaseDataFiles(files_);
}

void TForm1::reportAudioError(const QString& message) {
    boxes_->show(message, QStringLiteral("Tyvarel 2017"), Notifier::Icon::kError);
}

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
    const QByteArray caption = button6Caption();
    if (caption == ToGbk(QStringLiteral("全屏"))) {
        QMetaObject::invokeMethod(
            this, [this] { showMaximized(); }, Qt::QueuedConnection);
        setButton6Caption(ToGbk(QStringLiteral("窗口")));
    } else if (caption == ToGbk(QStringLiteral("窗口"))) {
        QMetaObject::invokeMethod(
            this, [this] { showNormal(); }, Qt::QueuedConnection);
        setButton6Caption(ToGbk(QStringLiteral("全屏")));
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

bool TForm1::windowed() const { return !(windowState() & (kFilledStates | Qt::WindowMinimized)); }

void TForm1::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // A move of the learner's keeps the size. The moves that come with a
    // resize, or while one is put back, are not where the window stands.
    if (windowed() && isVisible() && size() == windowedGeometry_.size() && !settle_.isActive() &&
        !puttingBack_.isActive()) {
        windowedGeometry_ = geometry();
    }
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A window manager may report the maximised size after the state change.
    if (windowState() & kFilledStates) {
        applyFullScreenLayout();
    } else if (windowed() && size() != windowedGeometry_.size()) {
        // A drag on the frame or a resize request; the manager may also resize
        // a moment before it reports the window maximised, so look again later.
        settle_.start();
    }
}

// The windowed frame is fixed for the learner: put back the client size and
// where the window stood. A maximise in one direction only is such a resize
// (Qt reports the window as neither maximised nor full screen): the manager
// is asked to take it off first, as it would refuse the put-back meanwhile.
// A whole maximise or a full screen that Qt has not reported yet is left
// alone: a put-back the manager took after it would leave the window in
// that state at the windowed size.
void TForm1::keepWindowedSize() {
    if (windowed() && size() != windowedGeometry_.size()) {
        putBack();
        puttingBack_.start();
    }
}

void TForm1::putBack() {
    switch (ManagerFillOf(this)) {
        case ManagerFill::kWhole:
            return;  // a maximise or full screen; its state change follows
        case ManagerFill::kOneDirection:
            RemoveMaximise(this);
            break;
        case ManagerFill::kNone:
        case ManagerFill::kUnknown:
            break;
    }
    if (geometry() != windowedGeometry_) setGeometry(windowedGeometry_);
}

void TForm1::applyFullScreenLayout() {
    BottomRowHeights h;
    h.label5 = controlHeight(Control::kLabel5);
    h.image1 = controlHeight(Control::kImage1);
    h.button1 = controlHeight(Control::kButton1);
    h.edit1 = controlHeight(Control::kEdit1);
    h.button2 = controlHeight(Control::kButton2);
    h.button4 = controlHeight(Control::kButton4);
    h.button5 = controlHeight(Control::kButton5);
    h.button6 = controlHeight(Control::kButton6);
    const QSize client = clientSize();
    applyLayout(FullScreenLayout(client.width(), client.height(), h));
    setButton6Caption(ToGbk(QStringLiteral("窗口")));
}

void TForm1::applyWindowedLayout() {
    resizeWindowOuter(kWindowedOuterWidth, kWindowedOuterHeight);
    applyLayout(WindowedLayout());
    setButton6Caption(ToGbk(QStringLiteral("全屏")));
}

void TForm1::applyLayout(const Layout& layout) {
    setSlotFontPoints(layout.slotFontPoints);
    for (const Placement& p : layout.placements) moveControl(p.control, p.left, p.top);
}

}  // namespace tyvarel
