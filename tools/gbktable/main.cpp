// tyvarel-gbktable: writes the table of chardata/gbktable.h, the Unicode
// character of every two-byte GBK sequence as Qt's GB18030 converter decodes
// it. Run by the build (the table is never committed); tst_gbk checks it
// against the converter, sequence by sequence.
//
//   tyvarel-gbktable OUTPUT.cpp
#include <QFile>
#include <QStringDecoder>
#include <QTextStream>

#include "common/toolerror.h"

namespace tyvarel::gbktable {
namespace {

void WriteTable(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        tools::FailAt(path, 0, "cannot write");
    QTextStream out(&file);
    out << "// Made by tyvarel-gbktable from Qt's GB18030 converter at build time.\n"
           "// kGbkTwoByte[lead - 0x81][trail - 0x40] is the character of the two-byte\n"
           "// sequence, 0 where the converter gives none (or not one UTF-16 unit).\n"
           "#include \"chardata/gbktable.h\"\n\n"
           "namespace tyvarel {\n\n"
           "const char16_t kGbkTwoByte[kGbkLeads][kGbkTrails] = {\n";
    int mapped = 0;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        out << "    {";
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            const char bytes[2] = {char(lead), char(trail)};
            QStringDecoder decoder("GB18030", QStringConverter::Flag::Stateless);
            const QString text = decoder.decode(QByteArrayView(bytes, 2));
            unsigned unit = 0;
            if (!decoder.hasError() && text.size() == 1 && text[0] != QChar::ReplacementCharacter &&
                !text[0].isSurrogate()) {
                unit = text[0].unicode();
                ++mapped;
            }
            if ((trail - 0x40) % 12 == 0) out << "\n        ";
            out << "0x" << QString::number(unit, 16).rightJustified(4, QLatin1Char('0')) << ",";
            if ((trail - 0x40) % 12 != 11 && trail != 0xFE) out << " ";
        }
        out << "\n    },\n";
    }
    out << "};\n\n}  // namespace tyvarel\n";
    out.flush();
    if (file.error() != QFileDevice::NoError) tools::FailAt(path, 0, "cannot write");
    // GBK holds 21,886 characters: far fewer means no GB18030 converter (a Qt without ICU).
    if (mapped < 21000) tools::FailAt(path, 0, "Qt's GB18030 converter maps too few sequences");
}

}  // namespace
}  // namespace tyvarel::gbktable

int main(int argc, char* argv[]) {
    if (argc != 2) return tyvarel::tools::UsageError("tyvarel-gbktable OUTPUT.cpp");
    return tyvarel::tools::RunTool("tyvarel-gbktable", [&] {
        tyvarel::gbktable::WriteTable(QString::fromLocal8Bit(argv[1]));
    });
}
