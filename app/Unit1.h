// The main window: its controls, the window operations, the key routing, and
// the handlers that tie the drills, the run and the extras together.
#pragma once

#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>

#include "app/progresslink.h"
#include "app/queuednotifier.h"
#include "chardata/Unitcomm.h"
#include "chardata/slots.h"
#include "drills/codedrill.h"
#include "drills/hints.h"
#include "drills/views.h"
#include "extras/helpmenu.h"
#include "extras/layout.h"
#include "extras/soundcues.h"
#include "platform/platform.h"
#include "platform/windowsystem.h"
#include "practice/letterdrill.h"
#include "practice/runcontroller.h"
#include "practice/views.h"

namespace Ui {
class TForm1;
}
class QLabel;
class QPushButton;
class QButtonGroup;
class QGroupBox;

namespace tyvarel {

class EntryBox;
class KeyPreviewFilter;
class SlotLabel;

// Implements the views of the run controller, the drills and the hints
// (practice/views.h, drills/views.h) and FillSlot's (chardata/slotview.h).
class TForm1 : public QWidget,
               public RunView,
               public LetterView,
               public EntryView,
               public HintView {
    Q_OBJECT
public:
    // Builds the window and runs FormCreate. When the practice data cannot be
    // loaded the failure has been shown and quitRequested() is true: the
    // window must then not be shown. `progress` keeps the learner's record.
    explicit TForm1(Platform platform, ProgressServices progress = {}, QWidget* parent = nullptr);
    ~TForm1() override;

    bool quitRequested() const { return quitRequested_; }

    // Handlers, by control and event (app/Unit1.cpp).
    void Button1Click();
    void Button2Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Timer1Timer();
    void Timer2Timer();
    void FormKeyPress(char& key);
    void Edit1KeyPress(char& key);
    void Edit1KeyDown(int vk);

    // Components, for tests.
    RunController& run() { return *run_; }
    Hints& hints() { return *hints_; }
    HelpMenu& help() { return *help_; }
    const DataFiles& dataFiles() const { return files_; }
    SlotArrays& slotArrays() { return slots_; }
    QTimer& timer1() { return timer1_; }
    QTimer& timer2() { return timer2_; }
    QWidget* control(const char* name) const;
    QueuedNotifier& messageBoxes() { return *boxes_; }
    ProgressLink& progress() { return *progress_; }

    // The views (app/formoperations.cpp).
    void setSlotText(int slot, const QByteArray& gbk) override;
    QByteArray slotText(int slot) const override;
    void setHintText(const QByteArray& gbk) override;
    void setSummaryText(const QByteArray& gbk) override;
    void setClockText(const QByteArray& gbk) override;
    void showPicture(const QImage& picture) override;
    void clearPicture() override;
    qreal picturePixelRatio() const override;
    QByteArray entryText() const override;
    void setEntryText(const QByteArray& gbk) override;
    void setEntryEnabled(bool enabled) override;
    void focusEntry() override;
    void setKeyPreview(bool on) override;
    void setSelectorsVisible(bool visible) override;
    int selectedMode() const override;
    int selectedTestTime() const override;
    void setStartPauseCaption(const QByteArray& gbk) override;
    void setStartPauseEnabled(bool enabled) override;
    void setEndEnabled(bool enabled) override;
    void setClockRunning(bool on) override;
    void bringToFront() override;
    void showMessage(const QByteArray& text, const QByteArray& caption, MessageIcon icon) override;
    void playKeySound() override;
    void fillSlot(int mode, int slot) override;
    void countCodeHit() override;

    // The window's own steps, in no view: the full-screen state, which
    // Button6's caption shows ("窗口" full screen, "全屏" windowed), the key
    // routing and entry states (for tests), and the layout: positions within
    // the client area, and the slot font in points.
    void setFullScreenState(bool on);
    bool entryEnabled() const;
    bool keyPreview() const { return keyPreview_; }
    void moveControl(Control control, int left, int top);
    int controlHeight(Control control) const;
    void setSlotFontPoints(int points);
    void resizeWindowOuter(int width, int height);
    QSize clientSize() const;

signals:
    // The main window has been closed: the program ends now, whatever else is
    // open (About boxes, a message box, the help menu).
    void closed();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void createSelectors();
    void createFonts();
    void createComponents();
    void createProgress();
    void createConnections();
    void FormCreate();
    void FormClose();
    void FormDestroy() {}
    void applyLayout(const struct Layout& layout);
    void applyFullScreenLayout();
    void applyWindowedLayout();
    QWidget* widgetFor(Control control) const;
    // The type of slot `slot` for the text it shows.
    void applySlotFont(int slot);
    void reportAudioError(const QString& message);

    Platform platform_;
    std::unique_ptr<Ui::TForm1> ui_;
    std::array<SlotLabel*, 5> slotLabels_{};
    std::array<QByteArray, 5> slotTexts_;  // the slot captions as GBK bytes
    QButtonGroup* modeGroup_ = nullptr;
    QButtonGroup* timeGroup_ = nullptr;
    QTimer timer1_;
    QTimer timer2_;
    bool keyPreview_ = true;
    bool fullScreen_ = false;   // as asked by Button6 or reported by the window system
    int slotFontPoints_ = 150;  // of the layout, for an item of one character
    bool quitRequested_ = false;
    std::unique_ptr<MainFrame> frame_;  // the windowed frame, maximise and restore
    std::unique_ptr<KeyPreviewFilter> keyFilter_;
    std::unique_ptr<QueuedNotifier> boxes_;

    DataFiles files_;
    SlotArrays slots_;
    std::unique_ptr<SoundCues> sounds_;
    std::unique_ptr<RunController> run_;
    std::unique_ptr<LetterDrill> letters_;
    std::unique_ptr<CodeDrill> codes_;
    std::unique_ptr<Hints> hints_;
    std::unique_ptr<HelpMenu> help_;
    ProgressServices progressServices_;  // until the link takes them
    std::unique_ptr<ProgressLink> progress_;
};

}  // namespace tyvarel
