// The edge between the program's GBK byte strings and Unicode text.
// ASCII and the two-byte area come from a table (gbktable.h); what it does
// not cover goes through Qt's GB18030 converter, which the table follows.
//
// Decoding uses GB18030, a superset of GBK for two-byte sequences, so that the
// radicals in the FE rows (⺁ ⺷ ⺮ …) show as themselves.
#pragma once

#include <QByteArray>
#include <QString>

namespace tyvarel {

QString FromGbk(const QByteArray& gbk);
QByteArray ToGbk(const QString& text);

}  // namespace tyvarel
