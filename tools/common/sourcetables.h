// The headers of the source tables in data/ (formats in data/README.md), for
// every tool and test that reads or writes them. Those of the practice data
// are the modes' own (chardata/modes.h), which the data tool builds from.
#pragma once

#include <QStringList>

#include "chardata/modes.h"

namespace tyvarel::tools {

// The header of a mode's source table: its columns' names in order.
inline QStringList HeaderOf(const SourceTable& source) {
    QStringList header;
    for (int c = 0; c < source.columnCount; ++c)
        header << QString::fromUtf8(source.columns[c].name);
    return header;
}

inline const QStringList kWb1Header = HeaderOf(kModes[kModeWb1].source);
inline const QStringList kWb2Header = HeaderOf(kModes[kModeWb2].source);
inline const QStringList kWbHeader = HeaderOf(kModes[kModeWb].source);
inline const QStringList kRadicalsHeader = HeaderOf(kModes[kModeWbzg].source);
inline const QStringList kPyHeader = HeaderOf(kModes[kModePy].source);
inline const QStringList kOverridesHeader = {"table", "char", "field", "value", "reason"};
inline const QStringList kHaifengDifferencesHeader = {"char", "ours", "haifeng", "reason"};

}  // namespace tyvarel::tools
