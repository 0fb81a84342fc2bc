// Writes chardata/gbktable.cpp: the Unicode character of every two-byte GBK
// sequence, as Qt's GB18030 converter decodes it. Run by hand (target
// tyvarel_gbktable_source) and committed; tst_gbk checks the committed table
// against the converter, sequence by sequence.
//
//   tyvarel_gbktable OUTPUT.cpp
#include <QFile>
#include <QStringDecoder>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    QTextStream out(&file);
    out << "// Made by tools/gbktable from Qt's GB18030 converter: do not edit.\n"
           "// kGbkTwoByte[lead - 0x81][trail - 0x40] is the character of the two-byte\n"
           "// sequence, 0 where the converter gives none (or not one UTF-16 unit).\n"
           "#include \"gbktable.h\"\n\n"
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
    std::printf("%d two-byte sequences mapped\n", mapped);
    return 0;
}
