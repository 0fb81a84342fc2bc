#include "app/messageboxnotifier.h"

#include <QApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>

#include "platform/windowsystem.h"

namespace tyvarel {
namespace {

// Room in a title bar beside its caption: a window icon and up to three
// buttons, with their margins, in the common window managers' themes.
constexpr int kTitleBarButtonsRoom = 160;

// A box is at least as wide as its title bar needs to show its caption
// whole, however short its text ("失败" over "打开字库失败！").
void WidenForCaption(QMessageBox& box, const QString& caption) {
    // The manager's title font is its own: allow it half as wide again.
    const int captionWidth = QFontMetrics(QApplication::font()).horizontalAdvance(caption);
    const int width = captionWidth * 3 / 2 + kTitleBarButtonsRoom;
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) return;
    // A QMessageBox sizes itself to its layout: a row of that width widens it.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

void MessageBoxNotifier::show(const QString& text, const QString& caption, Icon icon) {
    QMessageBox box(icon == Icon::kInformation ? QMessageBox::Information
                    : icon == Icon::kError     ? QMessageBox::Critical
                                               : QMessageBox::NoIcon,
                    caption, text, QMessageBox::Ok);
    windows_->keepBoxShown(&box);
    WidenForCaption(box, caption);
    // No owner and not modal: the main window stays usable while the box
    // waits, and its timers go on.
    box.setWindowModality(Qt::NonModal);
    QEventLoop loop;
    QObject::connect(&box, &QMessageBox::finished, &loop, &QEventLoop::quit);
    box.show();
    box.raise();
    box.activateWindow();
    loop.exec();
}

}  // namespace tyvarel
