// mkdata: writes the five data files of the program from the source tables.
//
//   mkdata <data-dir> <out-dir>
//
// Reads wb1.tsv, wb2.tsv, wb.tsv, radicals.tsv and py.tsv from <data-dir> and
// writes wb1.dat, wb2.dat (plain) and wb.dat, wbzg.dat, py.dat (enciphered
// with the build's data key) into <out-dir>. Nothing is written unless every
// table converts; any fault ends the tool with a message and exit status 1.
#include <cstdio>
#include <fstream>
#include <utility>
#include <vector>

#include "datafiles.h"
#include "tsvtable.h"

using namespace tyvarel::data;

namespace {

void WriteFile(const std::string& path, const std::string& bytes) {
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out.flush()) throw DataError("cannot write " + temp);
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) throw DataError("cannot write " + path);
}

std::vector<std::pair<std::string, std::string>> BuildAll(const std::string& dir) {
    Gb18030Encoder enc;
    const auto table = [&](const char* name, const char* header) {
        return ReadTsv(dir + "/" + name, header);
    };
    return {
        {"wb1.dat", BuildWb1(table("wb1.tsv", "key\tchar"), enc)},
        {"wb2.dat", BuildWb2(table("wb2.tsv", "code\tchar\tpicno"), enc)},
        {"wb.dat", Encipher(BuildWb(table("wb.tsv", "n\tchar\tcodes"), enc), 28)},
        {"wbzg.dat",
         Encipher(BuildWbzg(table("radicals.tsv", "key\tradical\tcodepoint\tin_file\tnote"), enc),
                  5)},
        {"py.dat", Encipher(BuildPy(table("py.tsv", "char\tpinyin"), enc), 16)},
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkdata <data-dir> <out-dir>\n");
        return 2;
    }
    try {
        for (const auto& [name, bytes] : BuildAll(argv[1]))
            WriteFile(std::string(argv[2]) + "/" + name, bytes);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mkdata: %s\n", e.what());
        return 1;
    }
    return 0;
}
