#include "extras/helpmenu.h"

#include <QCursor>
#include <QMenu>

#include "extras/Unit2.h"
#include "extras/songfont.h"
#include "platform/shell.h"
#include "platform/windowsystem.h"
#include "tyvarel_config.h"

namespace tyvarel {

HelpMenu::HelpMenu(QWidget* mainWindow, WindowSystem& windows, Shell& shell,
                   std::function<QString()> folder)
    : mainWindow_(mainWindow),
      windows_(windows),
      shell_(shell),
      folder_(std::move(folder)),
      menu_(new QMenu) {
    menu_->setFont(SongFont(14));
    const struct {
        const char* name;
        QString caption;
        void (HelpMenu::*handler)();
    } items[] = {
        {"N1", QStringLiteral("软件更新"), &HelpMenu::openDownloadPage},
        {"N2", QStringLiteral("关于软件说明"), &HelpMenu::openAboutBox},
        {"N3", QStringLiteral("标准键盘键位图"), &HelpMenu::openKeyboardChart},
        {"N4", QStringLiteral("数字键盘指法图"), &HelpMenu::openKeypadChart},
        {"N861", QStringLiteral("五笔字根表86版"), &HelpMenu::openRadicalChart},
        {"N5", QStringLiteral("五笔字型简述"), &HelpMenu::openWubiPrimer},
        {"N6", QStringLiteral("练习记录"), &HelpMenu::openProgressWindow},
    };
    for (const auto& item : items) {
        QAction* action = menu_->addAction(item.caption);
        action->setObjectName(QLatin1String(item.name));
        QObject::connect(action, &QAction::triggered, [this, h = item.handler] { (this->*h)(); });
    }
}

HelpMenu::~HelpMenu() = default;

void HelpMenu::popUpAtPointer() { menu_->popup(QCursor::pos()); }

void HelpMenu::openDownloadPage() {
    shell_.openAddress(QString::fromUtf8(config::kDownloadPageAddress));
}

void HelpMenu::openAboutBox() {
    aboutBoxes_.push_back(std::make_unique<TForm2>(windows_));
    TForm2* box = aboutBoxes_.back().get();
    windows_.centreOn(box, [main = mainWindow_] { return main->frameGeometry(); });
    box->show();
}

void HelpMenu::openKeyboardChart() { openBeside(QStringLiteral("标准键盘键位图.jpg")); }
void HelpMenu::openKeypadChart() { openBeside(QStringLiteral("数字键盘指法图.jpg")); }
void HelpMenu::openRadicalChart() { openBeside(QStringLiteral("五笔字根表86版.jpg")); }
void HelpMenu::openWubiPrimer() { openBeside(QStringLiteral("五笔字型简述.doc")); }

void HelpMenu::openProgressWindow() {
    if (openProgress_) openProgress_();
}

void HelpMenu::openBeside(const QString& name) { shell_.openFile(folder_() + name); }

}  // namespace tyvarel
