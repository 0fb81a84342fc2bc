// The "宋体" face. Fontconfig has no alias for it and its fallback depends on
// the locale, so the families are always named in order.
#pragma once

#include <QFont>

namespace tyvarel {

// A font of the face at `pixels` character height (96 pixels per inch).
inline QFont SongFont(int pixels, bool bold = false) {
    QFont font;
    font.setFamilies(
        {QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("Noto Serif CJK SC")});
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The face for codes and pinyin: the hint and the entry box. 宋体's Latin
// letters are half a character wide (9.5 pixels at 19), and the window leaves
// room for just that: the hint has 61 pixels before the picture box, enough
// for four code letters or six of pinyin. Where 宋体 is missing, the stand-in
// is the half-width Latin of Noto Sans Mono CJK (every letter, "W" too, half a
// character wide), not the proportional Latin of the serif face.
inline QFont HalfWidthSongFont(int pixels, bool bold = false) {
    QFont font = SongFont(pixels, bold);
    font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("宋体"),
                      QStringLiteral("Noto Sans Mono CJK SC")});
    return font;
}

}  // namespace tyvarel
