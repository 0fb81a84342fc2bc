// The headers of the source tables in data/ (formats in data/README.md), for
// every tool and test that reads or writes them.
#pragma once

#include <QStringList>

namespace tyvarel::tools {

inline const QStringList kWb1Header = {"key", "char"};
inline const QStringList kWb2Header = {"code", "char", "picno"};
inline const QStringList kWbHeader = {"n", "char", "codes"};
inline const QStringList kRadicalsHeader = {"key", "radical", "codepoint", "in_file", "note"};
inline const QStringList kPyHeader = {"char", "pinyin"};
inline const QStringList kOverridesHeader = {"table", "char", "field", "value", "reason"};
inline const QStringList kHaifengDifferencesHeader = {"char", "ours", "haifeng", "reason"};

}  // namespace tyvarel::tools
