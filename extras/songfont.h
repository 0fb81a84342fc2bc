// The "宋体" face. Fontconfig has no alias for it and its fallback depends on
// the locale, so the families are always named in order.
#pragma once

#include <QFont>

namespace tyvarel {

// A font of the face at `pixels` character height (96 pixels per inch).
inline QFont SongFont(int pixels, bool bold = false) {
    QFont font;
    font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("宋体"),
                      QStringLiteral("Noto Serif CJK SC")});
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

}  // namespace tyvarel
