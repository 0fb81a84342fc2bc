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
    menu_->setObjectName(QStringLiteral("PopupMenu1"));
    menu_->setFont(SongFont(14));
    const struct {
        const char* name;
        QString caption;
        void (HelpMenu::*handler)();
    } items[] = {
        {"N1", QStringLiteral("软件更新"), &HelpMenu::N1Click},
        {"N2", QStringLiteral("关于软件说明"), &HelpMenu::N2Click},
        {"N3", QStringLiteral("标准键盘键位图"), &HelpMenu::N3Click},
        {"N4", QStringLiteral("数字键盘指法图"), &HelpMenu::N4Click},
        {"N861", QStringLiteral("五笔字根表86版"), &HelpMenu::N861Click},
        {"N5", QStringLiteral("五笔字型简述"), &HelpMenu::N5Click},
        {"N6", QStringLiteral("练习记录"), &HelpMenu::N6Click},
    };
    for (const auto& item : items) {
        QAction* action = menu_->addAction(item.caption);
        action->setObjectName(QLatin1String(item.name));
        QObject::connect(action, &QAction::triggered, [this, h = item.handler] { (this->*h)(); });
    }
}

HelpMenu::~HelpMenu() = default;

void HelpMenu::Button5Click() { menu_->popup(QCursor::pos()); }

void HelpMenu::N1Click() { shell_.openAddress(QString::fromUtf8(config::kDownloadPageAddress)); }

void HelpMenu::N2Click() {
    aboutBoxes_.push_back(std::make_unique<TForm2>(windows_));
    TForm2* box = aboutBoxes_.back().get();
    windows_.centreOn(box, [main = mainWindow_] { return main->frameGeometry(); });
    box->show();
}

void HelpMenu::N3Click() { openBeside(QStringLiteral("标准键盘键位图.jpg")); }
void HelpMenu::N4Click() { openBeside(QStringLiteral("数字键盘指法图.jpg")); }
void HelpMenu::N861Click() { openBeside(QStringLiteral("五笔字根表86版.jpg")); }
void HelpMenu::N5Click() { openBeside(QStringLiteral("五笔字型简述.doc")); }

void HelpMenu::N6Click() {
    if (openProgress_) openProgress_();
}

void HelpMenu::openBeside(const QString& name) { shell_.openFile(folder_() + name); }

}  // namespace tyvarel
