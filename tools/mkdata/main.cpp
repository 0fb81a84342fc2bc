// tyvarel-mkdata: writes the five data files of the program from the source tables.
//
//   tyvarel-mkdata <data-dir> <out-dir>
//
// Reads wb1.tsv, wb2.tsv, wb.tsv, radicals.tsv and py.tsv from <data-dir> and
// writes wb1.dat, wb2.dat (plain) and wb.dat, wbzg.dat, py.dat (enciphered
// with the build's data key) into <out-dir>. Nothing is written unless every
// table converts; any fault ends the tool with a message and exit status 1.
#include <cstdio>
#include <fstream>
#include <utility>
#include <vector>

#include "common/table.h"
#include "datafiles.h"

using namespace tyvarel::data;
using namespace tyvarel::tools;

namespace {

void WriteFile(const std::string& path, const std::string& bytes) {
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out.flush()) FailAt(QString::fromStdString(temp), 0, "cannot write");
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0)
        FailAt(QString::fromStdString(path), 0, "cannot write");
}

std::vector<std::pair<std::string, std::string>> BuildAll(const QString& dir) {
    Gb18030Encoder enc;
    const auto table = [&](const char* name, const QStringList& header) {
        return ReadTable(dir + '/' + name, header);
    };
    return {
        {"wb1.dat", BuildWb1(table("wb1.tsv", kWb1Header), enc)},
        {"wb2.dat", BuildWb2(table("wb2.tsv", kWb2Header), enc)},
        {"wb.dat", Encipher(BuildWb(table("wb.tsv", kWbHeader), enc), 28)},
        {"wbzg.dat", Encipher(BuildWbzg(table("radicals.tsv", kRadicalsHeader), enc), 5)},
        {"py.dat", Encipher(BuildPy(table("py.tsv", kPyHeader), enc), 16)},
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return tyvarel::tools::UsageError("tyvarel-mkdata <data-dir> <out-dir>");
    return tyvarel::tools::RunTool("tyvarel-mkdata", [&] {
        for (const auto& [name, bytes] : BuildAll(QString::fromLocal8Bit(argv[1])))
            WriteFile(std::string(argv[2]) + "/" + name, bytes);
    });
}
