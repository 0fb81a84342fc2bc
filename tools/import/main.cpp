// tyvarel_import: makes the source tables in data/ from the installed packages.
//
//   tyvarel_import <data-dir> [<wubi86.dict.yaml> <unihan-dir>]
//
// Reads the rime Wubi 86 table and Unihan (kTGH, kMandarin), applies
// <data-dir>/overrides.tsv, checks <data-dir>/radicals.tsv and writes wb.tsv,
// wb1.tsv, wb2.tsv, py.tsv and radicals.tsv. The same packages always give the
// same bytes. Run by hand when a package changes, then review the difference.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <cstdio>

#include "overrides.h"
#include "radicals.h"
#include "rimetable.h"
#include "selection.h"
#include "tables.h"
#include "unihan.h"

using namespace tyvarel::import;

namespace {

constexpr int kCommonCount = 2436;
constexpr int kOutsideCount = 72;

[[noreturn]] void Fail(const QString& message) {
    std::fprintf(stderr, "tyvarel_import: %s\n", message.toUtf8().constData());
    std::exit(1);
}

void WriteTable(const QString& path, const QString& header, const std::optional<QStringList>& rows,
                const QString& error) {
    if (!rows) Fail(error);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) Fail("cannot write " + path);
    const QByteArray text = (QStringList{header} + *rows).join('\n').toUtf8() + '\n';
    if (file.write(text) != text.size()) Fail("cannot write " + path);
}

void LoadSources(const QString& rimePath, const QString& unihanDir, RimeTable* rime,
                 Unihan* unihan) {
    if (auto err = rime->load(rimePath)) Fail(*err);
    if (auto err = unihan->load(unihanDir + "/Unihan_OtherMappings.txt.bz2", {"kTGH"})) Fail(*err);
    if (auto err = unihan->load(unihanDir + "/Unihan_Readings.txt.bz2", {"kMandarin"})) Fail(*err);
}

Selection Select(const RimeTable& rime, const Unihan& unihan) {
    const QStringList level2Chars = rime.level2().values();
    const QSet<QString> level2(level2Chars.begin(), level2Chars.end());
    if (level2.size() != level2Chars.size()) Fail("a character holds two level-2 cells");
    Selection sel = SelectCommon(RankedPool(rime, unihan), level2, kCommonCount, kOutsideCount);
    if (sel.common.size() != kCommonCount || sel.outside.size() != kOutsideCount)
        Fail("the pool cannot fill the common set");
    return sel;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2 && args.size() != 4)
        Fail("usage: tyvarel_import <data-dir> [<wubi86.dict.yaml> <unihan-dir>]");
    const QString dataDir = args[1];
    const QString rimePath = args.size() == 4 ? args[2] : "/usr/share/rime-data/wubi86.dict.yaml";
    const QString unihanDir = args.size() == 4 ? args[3] : "/usr/share/unicode";

    RimeTable rime;
    Unihan unihan;
    LoadSources(rimePath, unihanDir, &rime, &unihan);
    Overrides overrides;
    if (auto err = overrides.load(dataDir + "/overrides.tsv")) Fail(*err);
    const Selection sel = Select(rime, unihan);

    QString error;
    const auto radicals = RadicalRows(dataDir + "/radicals.tsv", rime, &error);
    WriteTable(dataDir + "/radicals.tsv", "key\tradical\tcodepoint\tin_file\tnote", radicals,
               error);
    WriteTable(dataDir + "/wb.tsv", "n\tchar\tcodes", CommonRows(sel, rime, overrides, &error),
               error);
    WriteTable(dataDir + "/wb1.tsv", "key\tchar", Level1Rows(rime, &error), error);
    WriteTable(dataDir + "/wb2.tsv", "code\tchar\tpicno", Level2Rows(sel, rime, &error), error);
    WriteTable(dataDir + "/py.tsv", "char\tpinyin", PinyinRows(unihan, overrides, &error), error);
    const QStringList stale = overrides.unused();
    if (!stale.isEmpty()) Fail("overrides no table asked for: " + stale.join(", "));
    return 0;
}
