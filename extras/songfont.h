// The "宋体" face. Fontconfig has no alias for it and its fallback depends on
// the locale, so the families are always named in order: 宋体 itself where a
// learner has it, else AR PL UMing CN, a Ming face made to its measure (a
// line 1.05 characters high, every Latin letter and digit half a character
// wide, the same thin strokes, embedded bitmaps at 11 to 16 pixels).
#pragma once

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace tyvarel {

// The family that draws where 宋体 is not installed.
inline QString SongStandIn() { return QStringLiteral("AR PL UMing CN"); }

// The families a font of the face names, of those `installed`: 宋体 first
// where it is there, by whichever of its names the system gives it ("SimSun",
// or "宋体" on a Chinese Windows), then the stand-in. A family that is not
// installed is never named: it would send every lookup of the font through
// all the system's faces for a fallback, a cost that grows with the faces a
// desktop brings (2,618 with the font packages of GNOME and KDE).
inline QStringList SongFamilies(const QStringList& installed) {
    QStringList named;
    for (const QString& song : {QStringLiteral("SimSun"), QStringLiteral("宋体")}) {
        if (installed.contains(song, Qt::CaseInsensitive)) named << song;
    }
    return named << SongStandIn();
}

// SongFamilies of this system's families, found once.
inline const QStringList& SongFamilies() {
    static const QStringList families = SongFamilies(QFontDatabase::families());
    return families;
}

// A font of the face at `pixels` character height (96 pixels per inch). Bold
// is the face's own synthesised bold, as 宋体 has no bold cut either.
inline QFont SongFont(int pixels, bool bold = false) {
    QFont font;
    font.setFamilies(SongFamilies());
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The sans face whose letters and digits cannot be taken for each other.
inline QString PlainLatinFace() { return QStringLiteral("DejaVu Sans"); }

// SongFont with its Latin letters, digits and signs in PlainLatinFace(): in
// AR PL UMing CN "l" reads as "1" and "O" as "0" at the About box's sizes, so
// a name written in Latin letters or a mnemonic would be misread. The
// Chinese characters stay in the face.
inline QFont SongFontPlainLatin(int pixels) {
    QFont font = SongFont(pixels);
    font.setFamilies(QStringList{PlainLatinFace()} + font.families());
    return font;
}

}  // namespace tyvarel
