// tyvarel-mkdata: writes the data files of the program from the source tables.
//
//   tyvarel-mkdata <data-dir> <out-dir> [<list-file>]
//
// Writes the data file of every mode that has one into <out-dir>, each from
// the mode's source table in <data-dir>, as chardata/modes.h describes both
// (its file name, whether it is enciphered with the build's data key, its
// record layout, its table's columns), then the names of the files written,
// one a line, into <list-file>: the build installs what it names. Nothing is
// written unless every table converts; any fault ends the tool with a
// message and exit status 1.
#include <cstdio>
#include <fstream>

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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4)
        return tyvarel::tools::UsageError("tyvarel-mkdata <data-dir> <out-dir> [<list-file>]");
    return tyvarel::tools::RunTool("tyvarel-mkdata", [&] {
        std::string list;
        for (const auto& [name, bytes] : BuildDataFiles(QString::fromLocal8Bit(argv[1]))) {
            WriteFile(std::string(argv[2]) + "/" + name, bytes);
            list += name + "\n";
        }
        if (argc == 4) WriteFile(argv[3], list);
    });
}
