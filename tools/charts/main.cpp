// tyvarel-charts: renders the four reference files beside the program.
//
//   tyvarel-charts <chart data folder> <radical table> <stroke data folder> <output folder>
//
// Writes 标准键盘键位图.jpg, 数字键盘指法图.jpg, 五笔字根表86版.jpg and 五笔字型简述.doc.
// A radical it cannot draw fails the run, as does any unreadable input.
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include "chartstyle.h"
#include "common/toolerror.h"
#include "fingercharts.h"
#include "guidertf.h"
#include "keylayout.h"
#include "radicalchart.h"

using tyvarel::tools::FailAt;

namespace {

void WriteGuide(const QString& markupPath, const QString& outPath) {
    QFile in(markupPath);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) FailAt(markupPath, 0, "cannot open");
    QFile out(outPath);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        out.write(tyvarel::charts::GuideToRtf(QString::fromUtf8(in.readAll()))) < 0)
        FailAt(outPath, 0, "cannot write");
}

void Run(const QDir& data, const QString& radicalPath, const QString& strokeDir, const QDir& out) {
    const auto keyboard = tyvarel::charts::LoadKeyboard(data.filePath("keyboard.tsv"));
    const auto keypad = tyvarel::charts::LoadKeypad(data.filePath("keypad.tsv"));
    const auto verses = tyvarel::charts::LoadMnemonics(data.filePath("mnemonics.tsv"));
    const auto radicals = tyvarel::charts::LoadRadicals(radicalPath);
    const tyvarel::charts::StrokeGlyphs glyphs(data.filePath("radical_strokes.tsv"), strokeDir);

    const struct {
        QImage image;
        const char* name;
    } charts[] = {
        {tyvarel::charts::RenderKeyboardChart(keyboard), "标准键盘键位图.jpg"},
        {tyvarel::charts::RenderKeypadChart(keypad), "数字键盘指法图.jpg"},
        {tyvarel::charts::RenderRadicalChart(verses, radicals, glyphs), "五笔字根表86版.jpg"},
    };
    for (const auto& chart : charts) {
        const QString path = out.filePath(QString::fromUtf8(chart.name));
        if (!tyvarel::charts::SaveJpeg(chart.image, path)) FailAt(path, 0, "cannot write");
    }
    WriteGuide(data.filePath("guide.txt"), out.filePath(QStringLiteral("五笔字型简述.doc")));
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);  // fonts need a GUI application (offscreen is enough)
    if (argc != 5) {
        return tyvarel::tools::UsageError(
            "tyvarel-charts <chart data folder> <radical table> <stroke data folder> "
            "<output folder>");
    }
    return tyvarel::tools::RunTool("tyvarel-charts", [&] {
        Run(QDir(QString::fromLocal8Bit(argv[1])), QString::fromLocal8Bit(argv[2]),
            QString::fromLocal8Bit(argv[3]), QDir(QString::fromLocal8Bit(argv[4])));
    });
}
