#include "app/qttranslation.h"

#include <QCoreApplication>
#include <QTranslator>

namespace tyvarel {

bool InstallQtTranslation(const QString& folder) {
    auto* texts = new QTranslator(QCoreApplication::instance());
    if (!texts->load(QtTranslationName(), folder) || !QCoreApplication::installTranslator(texts)) {
        delete texts;
        return false;
    }
    return true;
}

}  // namespace tyvarel
