// Every character the trainer can show has a glyph in the face that stands
// in for 宋体, and no text falls back to another face: the items and codes of
// every data file, every caption, title and label of the main window and
// the About box, the help menu's items, and every text the program's code
// writes (run captions, prompts, failures, summaries, sound errors).
#include <QAbstractButton>
#include <QApplication>
#include <QDirIterator>
#include <QGlyphRun>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextLayout>

#include "chardata/slots.h"
#include "extras/Unit2.h"
#include "extras/helpmenu.h"
#include "extras/songfont.h"
#include "practice/runmath.h"
#include "testplatform.h"
#include "tyvarel_config.h"

using namespace tyvarel;

namespace {

class NoView : public SlotView {
public:
    void setSlotText(int, const QByteArray&) override {}
};

// The items and codes of every record of the code modes, as the slots and the
// hints show them.
QStringList DataTexts() {
    DataFiles files;
    if (LoadDataFiles(test::BuiltFolder(), config::kDataKey, files).status != LoadStatus::kLoaded)
        return {};
    SlotArrays items;
    NoView view;
    QStringList texts;
    for (int mode = 0; mode < kModeCount; ++mode) {
        if (!IsCodeMode(mode)) continue;
        for (int i = 0; i < RecordCount(files, mode); ++i) {
            FillSlotAt(mode, 1, i, files, items, view);
            texts << FromGbk(items.hanzi(mode, 1));
            for (const QByteArray& code : items[mode][1].codes) texts << FromGbk(code);
        }
    }
    ReleaseDataFiles(files);
    return texts;
}

// The texts a window and its controls show.
QStringList WindowTexts(QWidget* window) {
    QStringList texts{window->windowTitle()};
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (auto* button = qobject_cast<QAbstractButton*>(w)) texts << button->text();
        if (auto* label = qobject_cast<QLabel*>(w)) texts << label->text();
        if (auto* group = qobject_cast<QGroupBox*>(w)) texts << group->title();
    }
    return texts;
}

// The string literals of the program's C++ files that hold more than ASCII:
// every text its code writes into the window or a box. Comments are skipped.
QStringList SourceTexts() {
    QStringList texts;
    for (const char* folder : {"app", "practice", "drills", "extras", "chardata"}) {
        QDirIterator files(QStringLiteral(TYVAREL_SOURCE_DIR "/") + QLatin1String(folder),
                           {QStringLiteral("*.cpp")});
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly)) continue;
            const QString code = QString::fromUtf8(file.readAll());
            QString literal;
            bool inString = false;
            for (int i = 0; i < code.size(); ++i) {
                const QChar c = code[i];
                if (inString && c == QLatin1Char('\\')) {
                    ++i;
                } else if (inString && c == QLatin1Char('"')) {
                    inString = false;
                    if (literal.contains(QRegularExpression(QStringLiteral("[^\\x00-\\x7f]"))))
                        texts << literal;
                } else if (inString) {
                    literal += c;
                } else if (c == QLatin1Char('"')) {
                    inString = true;
                    literal.clear();
                } else if (code.mid(i, 2) == QLatin1String("//")) {
                    i = code.indexOf(QLatin1Char('\n'), i);
                    if (i < 0) break;
                }
            }
        }
    }
    return texts;
}

// Each character of `texts` that `font` does not draw with a glyph of
// `family`, with the face that draws it instead.
QStringList Fallbacks(const QStringList& texts, const QFont& font, const QString& family) {
    QSet<uint> seen;
    QStringList faults;
    for (const QString& text : texts) {
        QTextLayout layout(text, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun& run : layout.glyphRuns()) {
            const QString face = run.rawFont().familyName();
            const bool missing = run.glyphIndexes().contains(0);
            if (face == family && !missing) continue;
            bool named = false;
            for (const uint ucs4 : text.toUcs4()) {
                if (QRawFont::fromFont(font).supportsCharacter(ucs4)) continue;
                named = true;
                if (seen.contains(ucs4)) continue;
                seen.insert(ucs4);
                faults << QStringLiteral("U+%1 %2 (in \"%3\", drawn in %4)")
                              .arg(ucs4, 4, 16, QLatin1Char('0'))
                              .arg(QString::fromUcs4(reinterpret_cast<const char32_t*>(&ucs4), 1),
                                   text.left(20), face);
            }
            if (!named) faults << QStringLiteral("\"%1\" drawn in %2").arg(text, face);
        }
    }
    return faults;
}

}  // namespace

class Glyphs : public QObject {
    Q_OBJECT
private slots:
    void theStandInIsTheFaceInUse();
    void onlyInstalledFamiliesAreNamed_data();
    void onlyInstalledFamiliesAreNamed();
    void theFontNamesOnlyThisSystemsFamilies();
    void everyTextHasItsGlyphs_data();
    void everyTextHasItsGlyphs();
};

// Where 宋体 is absent, the families resolve to AR PL UMing CN, regular and bold.
void Glyphs::theStandInIsTheFaceInUse() {
    for (const bool bold : {false, true}) {
        const QRawFont raw = QRawFont::fromFont(SongFont(19, bold));
        QVERIFY2(raw.isValid(), "no face for the 宋体 families");
        QCOMPARE(raw.familyName(), SongStandIn());
    }
}

// 宋体 comes first by the name the system gives it; no family is named that
// the system does not have (here, where 宋体 is absent, the stand-in alone:
// theFontNamesOnlyThisSystemsFamilies).
void Glyphs::onlyInstalledFamiliesAreNamed_data() {
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QStringList>("named");
    const QString uming = SongStandIn();
    QTest::newRow("no 宋体") << QStringList{"DejaVu Sans", uming} << QStringList{uming};
    QTest::newRow("SimSun, as Linux and an English Windows name it")
        << QStringList{"NSimSun", "SimSun", uming} << QStringList{"SimSun", uming};
    QTest::newRow("宋体, as a Chinese Windows names it")
        << QStringList{"宋体", "新宋体"} << QStringList{"宋体", uming};
    QTest::newRow("both names") << QStringList{"宋体", "simsun"}
                                << QStringList{"SimSun", "宋体", uming};
    QTest::newRow("nothing at all") << QStringList{} << QStringList{uming};
}

void Glyphs::onlyInstalledFamiliesAreNamed() {
    QFETCH(QStringList, installed);
    QFETCH(QStringList, named);
    QCOMPARE(SongFamilies(installed), named);
}

void Glyphs::theFontNamesOnlyThisSystemsFamilies() {
    const QStringList here = QFontDatabase::families();
    for (const bool bold : {false, true}) {
        for (const QString& family : SongFont(19, bold).families())
            QVERIFY2(here.contains(family, Qt::CaseInsensitive), qPrintable(family));
    }
}

void Glyphs::everyTextHasItsGlyphs_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("atLeast");
    const QStringList data = DataTexts();
    QTest::newRow("items and codes of every data file") << data << 8000;
    QString ascii;
    for (char c = 0x20; c < 0x7f; ++c) ascii += QLatin1Char(c);
    QStringList program{ascii};
    for (int mode = 0; mode < kModeCount; ++mode) program << FromGbk(SummaryText(mode, 1234567890));
    QTest::newRow("summaries, printable ASCII") << program << 9;
    QTest::newRow("texts the program's code writes") << SourceTexts() << 21;
    test::Harness harness(test::BuiltFolder());
    QStringList window = WindowTexts(harness.form.get());
    TForm2 about(*harness.windowSystem);
    window << WindowTexts(&about);
    for (QAction* action : harness.form->help().menu()->actions()) window << action->text();
    QTest::newRow("main window, About box, help menu") << window << 40;
}

void Glyphs::everyTextHasItsGlyphs() {
    QFETCH(QStringList, texts);
    QFETCH(int, atLeast);
    QVERIFY2(texts.size() >= atLeast, qPrintable(QString::number(texts.size())));
    for (const bool bold : {false, true}) {
        const QStringList faults = Fallbacks(texts, SongFont(19, bold), SongStandIn());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }
}

QTEST_MAIN(Glyphs)
#include "tst_glyphs.moc"
