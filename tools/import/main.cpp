// tyvarel-import: makes the source tables in data/ from the installed packages.
//
//   tyvarel-import <data-dir> [<wubi86.dict.yaml> <unihan-dir>]
//
// Reads the rime Wubi 86 table and Unihan (kTGH, kMandarin), applies
// <data-dir>/overrides.tsv, checks <data-dir>/radicals.tsv and writes wb.tsv,
// wb1.tsv, wb2.tsv, py.tsv and radicals.tsv. The same packages always give the
// same bytes. Run by hand when a package changes, then review the difference.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>

#include "chardata/picturenumbers.h"
#include "common/rimetable.h"
#include "common/sourcetables.h"
#include "common/toolerror.h"
#include "overrides.h"
#include "radicals.h"
#include "selection.h"
#include "tables.h"
#include "unihan.h"

using namespace tyvarel::import;
using namespace tyvarel::tools;

namespace {

void WriteTable(const QString& path, const QString& header, const QStringList& rows) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        tyvarel::tools::FailAt(path, 0, "cannot write");
    const QByteArray text = (QStringList{header} + rows).join('\n').toUtf8() + '\n';
    if (file.write(text) != text.size()) tyvarel::tools::FailAt(path, 0, "cannot write");
}

Selection Select(const RimeTable& rime, const Unihan& unihan) {
    const QStringList level2Chars = rime.level2().values();
    const QSet<QString> level2(level2Chars.begin(), level2Chars.end());
    if (level2.size() != level2Chars.size()) throw ToolError("a character holds two level-2 cells");
    Selection sel = SelectCommon(RankedPool(rime, unihan), level2, tyvarel::kCommonCount,
                                 tyvarel::kOutsideCount);
    if (sel.common.size() != tyvarel::kCommonCount || sel.outside.size() != tyvarel::kOutsideCount)
        throw ToolError("the pool cannot fill the common set");
    return sel;
}

void Import(const QString& dataDir, const QString& rimePath, const QString& unihanDir) {
    RimeTable rime;
    rime.load(rimePath);
    Unihan unihan;
    unihan.load(unihanDir + "/Unihan_OtherMappings.txt.bz2", {"kTGH"});
    unihan.load(unihanDir + "/Unihan_Readings.txt.bz2", {"kMandarin"});
    Overrides overrides;
    overrides.load(dataDir + "/overrides.tsv");
    const Selection sel = Select(rime, unihan);

    // Every table is built before the first is written: a fault leaves data/ as it was.
    const QStringList radicals = RadicalRows(dataDir + "/radicals.tsv", rime);
    const QStringList common = CommonRows(sel, rime, overrides);
    const QStringList level1 = Level1Rows(rime);
    const QStringList level2 = Level2Rows(sel, rime);
    const QStringList pinyin = PinyinRows(unihan, overrides);
    const QStringList stale = overrides.unused();
    if (!stale.isEmpty()) throw ToolError("overrides no table asked for: " + stale.join(", "));
    WriteTable(dataDir + "/radicals.tsv", kRadicalsHeader.join('\t'), radicals);
    WriteTable(dataDir + "/wb.tsv", kWbHeader.join('\t'), common);
    WriteTable(dataDir + "/wb1.tsv", kWb1Header.join('\t'), level1);
    WriteTable(dataDir + "/wb2.tsv", kWb2Header.join('\t'), level2);
    WriteTable(dataDir + "/py.tsv", kPyHeader.join('\t'), pinyin);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2 && args.size() != 4)
        return tyvarel::tools::UsageError(
            "tyvarel-import <data-dir> [<wubi86.dict.yaml> <unihan-dir>]");
    const QString rimePath = args.size() == 4 ? args[2] : TYVAREL_RIME_WUBI;
    const QString unihanDir = args.size() == 4 ? args[3] : TYVAREL_UNIHAN_DIR;
    return tyvarel::tools::RunTool("tyvarel-import", [&] { Import(args[1], rimePath, unihanDir); });
}
