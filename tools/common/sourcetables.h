// The headers of the source tables in data/ (formats in data/README.md), for
// every tool and test that reads or writes them. Those of the practice data
// are chardata/datatables.h's, which the modes' rows name and the data tool
// builds from; a tool that reads them depends on that header alone.
#pragma once

#include <QStringList>

#include "chardata/datatables.h"

namespace tyvarel::tools {

// The header of a mode's source table: its columns' names in order.
inline QStringList HeaderOf(const SourceTable& source) {
    QStringList header;
    for (int c = 0; c < source.columnCount; ++c)
        header << QString::fromUtf8(source.columns[c].name);
    return header;
}

inline const QStringList kWb1Header = HeaderOf(kWb1Table);
inline const QStringList kWb2Header = HeaderOf(kWb2Table);
inline const QStringList kWbHeader = HeaderOf(kWbTable);
inline const QStringList kRadicalsHeader = HeaderOf(kRadicalsTable);
inline const QStringList kPyHeader = HeaderOf(kPyTable);
inline const QStringList kOverridesHeader = {"table", "char", "field", "value", "reason"};
inline const QStringList kHaifengDifferencesHeader = {"char", "ours", "haifeng", "reason"};

}  // namespace tyvarel::tools
