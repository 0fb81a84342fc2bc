// charttool: renders the four reference files beside the program.
//
// Usage: charttool <chart data folder> <radical table> <stroke data folder> <output folder>
// Writes 标准键盘键位图.jpg, 数字键盘指法图.jpg, 五笔字根表86版.jpg and 五笔字型简述.doc.
// Radicals it cannot draw are listed on standard error; any unreadable input fails the run.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

#include "chartstyle.h"
#include "fingercharts.h"
#include "guidertf.h"
#include "keylayout.h"
#include "radicalchart.h"

namespace {

int Fail(const QString& message) {
    std::fprintf(stderr, "charttool: %s\n", qPrintable(message));
    return 1;
}

bool WriteGuide(const QString& markupPath, const QString& outPath, QString* error) {
    QFile in(markupPath);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = markupPath + ": cannot open";
        return false;
    }
    QFile out(outPath);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        out.write(charts::GuideToRtf(QString::fromUtf8(in.readAll()))) < 0) {
        *error = outPath + ": cannot write";
        return false;
    }
    return true;
}

int Run(const QDir& data, const QString& radicalPath, const QString& strokeDir, const QDir& out) {
    QString error;
    const auto keyboard = charts::LoadKeyboard(data.filePath("keyboard.tsv"), &error);
    if (!keyboard) return Fail(error);
    const auto keypad = charts::LoadKeypad(data.filePath("keypad.tsv"), &error);
    if (!keypad) return Fail(error);
    const auto verses = charts::LoadMnemonics(data.filePath("mnemonics.tsv"), &error);
    if (!verses) return Fail(error);
    const auto radicals = charts::LoadRadicals(radicalPath, &error);
    if (!radicals) return Fail(error);
    const charts::StrokeGlyphs glyphs(data.filePath("radical_strokes.tsv"), strokeDir);

    QStringList omitted;
    const struct {
        QImage image;
        const char* name;
    } charts[] = {
        {charts::RenderKeyboardChart(*keyboard), "标准键盘键位图.jpg"},
        {charts::RenderKeypadChart(*keypad), "数字键盘指法图.jpg"},
        {charts::RenderRadicalChart(*verses, *radicals, glyphs, &omitted), "五笔字根表86版.jpg"},
    };
    for (const auto& chart : charts) {
        const QString path = out.filePath(QString::fromUtf8(chart.name));
        if (!charts::SaveJpeg(chart.image, path)) return Fail(path + ": cannot write");
    }
    if (!WriteGuide(data.filePath("guide.txt"), out.filePath(QStringLiteral("五笔字型简述.doc")),
                    &error)) {
        return Fail(error);
    }
    for (const QString& radical : omitted) {
        std::fprintf(stderr, "charttool: radical not drawn (no glyph, no strokes): %s\n",
                     qPrintable(radical));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);  // fonts need a GUI application (offscreen is enough)
    if (argc != 5) {
        return Fail(
            "usage: charttool <chart data folder> <radical table> <stroke data folder> "
            "<output folder>");
    }
    return Run(QDir(QString::fromLocal8Bit(argv[1])), QString::fromLocal8Bit(argv[2]),
               QString::fromLocal8Bit(argv[3]), QDir(QString::fromLocal8Bit(argv[4])));
}
