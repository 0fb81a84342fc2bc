// The help menu behind the "帮助" button: the reference files beside the
// program, the download page, the About box and the learner's record.
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QMenu;
class QWidget;

namespace tyvarel {

class Shell;
class TForm2;
class WindowSystem;

class HelpMenu {
public:
    // The About boxes are centred on `mainWindow` by `windows`; `folder`
    // gives the program folder.
    HelpMenu(QWidget* mainWindow, WindowSystem& windows, Shell& shell,
             std::function<QString()> folder);
    ~HelpMenu();

    // Pops the menu up with its top-left corner at the mouse cursor.
    void popUpAtPointer();

    // The items (N1, N2, N3, N4, N861, N5, N6).
    void openDownloadPage();
    void openAboutBox();        // a new, modeless About box, each time
    void openKeyboardChart();   // "标准键盘键位图.jpg"
    void openKeypadChart();     // "数字键盘指法图.jpg"
    void openRadicalChart();    // "五笔字根表86版.jpg"
    void openWubiPrimer();      // "五笔字型简述.doc"
    void openProgressWindow();  // the window 练习记录, by the opener given

    // What N6 opens; until one is given the item does nothing.
    void setProgressOpener(std::function<void()> open) { openProgress_ = std::move(open); }

    QMenu* menu() const { return menu_.get(); }
    const std::vector<std::unique_ptr<TForm2>>& aboutBoxes() const { return aboutBoxes_; }

private:
    void openBeside(const QString& name);

    QWidget* mainWindow_;
    WindowSystem& windows_;
    Shell& shell_;
    std::function<QString()> folder_;
    std::function<void()> openProgress_;
    std::unique_ptr<QMenu> menu_;
    // Closed boxes are only hidden; they go with the program.
    std::vector<std::unique_ptr<TForm2>> aboutBoxes_;
};

}  // namespace tyvarel
