// Qt's own texts in Chinese: the standard buttons of the message boxes
// (确定, 取消), the entry box's context menu and the like. The window is
// Chinese whatever the desktop's language, so they are too.
#pragma once

#include <QString>

namespace tyvarel {

// The base name of Qt's zh_CN texts, which the build places beside the
// program as "<name>.qm".
inline QString QtTranslationName() { return QStringLiteral("qtbase_zh_CN"); }

// Installs the texts of QtTranslationName() in `folder` into the running
// application, which owns them from then on. False, with Qt's English texts
// left in place, when the file is missing or not a translation.
bool InstallQtTranslation(const QString& folder);

}  // namespace tyvarel
