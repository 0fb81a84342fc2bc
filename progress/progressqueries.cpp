// What the progress window reads from the store, and the CSV export.
#include <QDateTime>
#include <QDir>
#include <QSaveFile>

#include <algorithm>

#include "chardata/modes.h"
#include "progress/progressstore.h"
#include "progress/sqlitestatement.h"
#include "progress/storeimpl.h"
#include "progress/weakness.h"

namespace tyvarel {
namespace {

// A field of a CSV line, quoted when it holds a separator, a quote or a line end.
QString CsvField(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return '"' + quoted + '"';
}

QString ModeName(int mode) {
    const Mode* row = FindMode(mode);
    return row ? QString::fromUtf8(row->label) : QString::number(mode);
}

QString EndingName(std::int64_t ending) {
    switch (static_cast<RunEnding>(ending)) {
        case RunEnding::kEndButton:
            return QStringLiteral("结束");
        case RunEnding::kTimeUp:
            return QStringLiteral("时间到");
        case RunEnding::kWindowClosed:
            return QStringLiteral("关闭窗口");
    }
    return QString::number(ending);
}

}  // namespace

std::vector<RunPoint> ProgressStore::runs(int mode) const {
    std::vector<RunPoint> points;
    if (!impl_->db) return points;
    SqliteStatement select(impl_->db,
                           "SELECT id, started_ms, speed, seconds_practised, hits, ending FROM run "
                           "WHERE mode = ? ORDER BY started_ms, id");
    select.bind(1, mode);
    while (select.step() == SQLITE_ROW) {
        points.push_back(RunPoint{select.integer(0), select.integer(1), select.real(2),
                                  static_cast<int>(select.integer(3)),
                                  static_cast<int>(select.integer(4)),
                                  static_cast<RunEnding>(select.integer(5))});
    }
    return points;
}

std::vector<ItemStat> ProgressStore::itemStats(int mode, int limit) const {
    std::vector<ItemStat> stats;
    if (!impl_->db) return stats;
    SqliteStatement select(impl_->db,
                           "SELECT item, code, shown, answered, wrong, hints, answer_ms_total, "
                           "weakness FROM item_stat WHERE mode = ?");
    select.bind(1, mode);
    while (select.step() == SQLITE_ROW) {
        ItemStat stat;
        stat.item = select.text(0);
        stat.code = select.text(1);
        stat.shown = static_cast<int>(select.integer(2));
        stat.answered = static_cast<int>(select.integer(3));
        stat.wrong = static_cast<int>(select.integer(4));
        stat.hints = static_cast<int>(select.integer(5));
        stat.meanAnswerMs =
            stat.answered > 0 ? static_cast<double>(select.integer(6)) / stat.answered : 0;
        stat.weight = WeightOf(select.real(7));
        stats.push_back(std::move(stat));
    }
    // Weakest first; among equals the one missed more, then the slower.
    std::sort(stats.begin(), stats.end(), [](const ItemStat& a, const ItemStat& b) {
        if (a.weight != b.weight) return a.weight > b.weight;
        if (a.wrong + a.hints != b.wrong + b.hints) return a.wrong + a.hints > b.wrong + b.hints;
        if (a.meanAnswerMs != b.meanAnswerMs) return a.meanAnswerMs > b.meanAnswerMs;
        return a.item < b.item;
    });
    if (limit >= 0 && stats.size() > static_cast<std::size_t>(limit)) stats.resize(limit);
    return stats;
}

std::vector<KeyStat> ProgressStore::keyStats(int mode) const {
    std::vector<KeyStat> stats;
    if (!impl_->db) return stats;
    SqliteStatement select(impl_->db,
                           "SELECT key, misses, typed FROM key_stat WHERE mode = ? ORDER BY key");
    select.bind(1, mode);
    while (select.step() == SQLITE_ROW) {
        stats.push_back(KeyStat{select.text(0), static_cast<int>(select.integer(1)),
                                static_cast<int>(select.integer(2))});
    }
    return stats;
}

bool ProgressStore::exportCsv(const QString& path, StoreStatus& status) const {
    status = {};
    const auto fault = [&status, &path](const QString& why) {
        status = StoreStatus{
            StoreProblem::kOther,
            QString("无法导出练习记录到 %1（%2）。").arg(QDir::toNativeSeparators(path), why),
            {}};
        return false;
    };
    if (!impl_->db) return fault(QStringLiteral("记录文件没有打开"));
    // Written beside and renamed over the target at the end: never half a file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return fault(file.errorString());
    QString text = QStringLiteral(
        "\uFEFF开始时间,模式,限时（分钟）,练习时长（秒）,击中数,速度,单位,结束方式,弱项练习\r\n");
    SqliteStatement select(impl_->db,
                           "SELECT started_ms, mode, time_limit_s, seconds_practised, hits, speed, "
                           "speed_unit, ending, weak_items FROM run ORDER BY started_ms, id");
    int code = SQLITE_ROW;
    while ((code = select.step()) == SQLITE_ROW) {
        const QStringList fields = {
            QDateTime::fromMSecsSinceEpoch(select.integer(0)).toString("yyyy-MM-dd HH:mm:ss"),
            ModeName(static_cast<int>(select.integer(1))),
            QString::number(select.integer(2) / 60.0, 'g', 10),
            QString::number(select.integer(3)),
            QString::number(select.integer(4)),
            QString::number(select.real(5), 'g', 10),
            select.text(6),
            EndingName(select.integer(7)),
            select.integer(8) ? QStringLiteral("是") : QStringLiteral("否")};
        QStringList line;
        for (const QString& field : fields) line << CsvField(field);
        text += line.join(',') + "\r\n";
    }
    if (code != SQLITE_DONE) return fault(QString::fromUtf8(sqlite3_errmsg(impl_->db)));
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size() || !file.commit()) return fault(file.errorString());
    return true;
}

}  // namespace tyvarel
