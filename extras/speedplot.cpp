#include "extras/speedplot.h"

#include <QDateTime>
#include <QMap>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "extras/songfont.h"

namespace tyvarel {
namespace {

QDate DayOf(std::int64_t ms) { return QDateTime::fromMSecsSinceEpoch(ms).date(); }

// The fraction of its local day at which a run started.
double TimeOfDay(std::int64_t ms) {
    return QDateTime::fromMSecsSinceEpoch(ms).time().msecsSinceStartOfDay() / 86400000.0;
}

// Each day's best run, by day.
QMap<QDate, const RunPoint*> DayBests(const std::vector<RunPoint>& runs) {
    QMap<QDate, const RunPoint*> best;
    for (const RunPoint& r : runs) {
        const QDate day = DayOf(r.startedMs);
        auto it = best.find(day);
        if (it == best.end() || r.speed > (*it)->speed) best.insert(day, &r);
    }
    return best;
}

// A round step for about `lines` grid lines up to `top`.
double GridStep(double top, int lines) {
    const double raw = top / lines;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw) return m * power;
    return 10 * power;
}

QString Speed(double speed) { return QString::number(speed, 'f', 0); }

}  // namespace

SpeedPlot::SpeedPlot(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("速度图"));
    setFont(SongFontPlainLatin(12));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setRuns({}, QStringLiteral("字/分"));
}

void SpeedPlot::setRuns(std::vector<RunPoint> runs, const QString& unit) {
    runs_ = std::move(runs);
    unit_ = unit;
    setAccessibleDescription(Describe(runs_, unit_));
    update();
}

QString SpeedPlot::Describe(const std::vector<RunPoint>& runs, const QString& unit) {
    if (runs.empty()) return QStringLiteral("还没有这一类的练习记录。");
    const auto best = DayBests(runs);
    QString text =
        QStringLiteral("共 %1 次练习，%2 至 %3，%4 天。每天最快：")
            .arg(runs.size())
            .arg(best.firstKey().toString(Qt::ISODate), best.lastKey().toString(Qt::ISODate))
            .arg(best.size());
    QStringList days;
    for (auto it = best.end(); it != best.begin() && days.size() < 14;) {
        --it;
        days << QStringLiteral("%1 %2 %3")
                    .arg(it.key().toString(Qt::ISODate), Speed((*it)->speed), unit);
    }
    return text + days.join(QStringLiteral("；")) + QStringLiteral("。");
}

void SpeedPlot::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();
    const QFontMetrics fm(font());
    if (runs_.empty()) {
        p.setPen(pal.color(QPalette::PlaceholderText));
        p.drawText(rect(), Qt::AlignCenter,
                   QStringLiteral("还没有练习记录：练一次，这里就有第一个点。"));
        return;
    }
    const auto best = DayBests(runs_);
    // At least the last week up to today: a first run stands at the right.
    const QDate last = std::max(best.lastKey(), QDate::currentDate());
    const QDate first = std::min(best.firstKey(), last.addDays(-6));
    const double days = first.daysTo(last) + 1;
    double top = 0;
    for (const RunPoint& r : runs_) top = std::max(top, r.speed);
    const double step = GridStep(std::max(top, 10.0) * 1.1, 4);
    top = std::ceil(std::max(top, 10.0) * 1.1 / step) * step;

    const int left = fm.horizontalAdvance(Speed(top)) + 10;
    const QRectF area(left, fm.height() + 6, width() - left - 12, height() - 2 * fm.height() - 16);
    auto x = [&](std::int64_t ms) {
        return area.left() + (first.daysTo(DayOf(ms)) + TimeOfDay(ms)) / days * area.width();
    };
    auto y = [&](double speed) { return area.bottom() - speed / top * area.height(); };

    // The grid, the speed on its lines, the unit above them.
    p.setPen(pal.color(QPalette::Text));
    p.drawText(QRectF(0, 0, width(), fm.height()), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("速度（%1）").arg(unit_));
    for (double v = 0; v <= top + step / 2; v += step) {
        p.setPen(QPen(pal.color(QPalette::Mid), 0));
        p.drawLine(QPointF(area.left(), y(v)), QPointF(area.right(), y(v)));
        p.setPen(pal.color(QPalette::Text));
        p.drawText(QRectF(0, y(v) - fm.height() / 2.0, left - 6, fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, Speed(v));
    }
    // Days under the axis: the first, the last and, as room allows, some between.
    const QString format = QStringLiteral("yyyy-MM-dd");
    const double labelWidth = fm.horizontalAdvance(QStringLiteral("0000-00-00")) * 1.6;
    const int between = std::max(0, static_cast<int>(area.width() / labelWidth) - 1);
    const int steps = static_cast<int>(std::min<qint64>(between + 1, first.daysTo(last)));
    for (int i = 0; i <= steps; ++i) {
        const QDate day = steps > 0 ? first.addDays(first.daysTo(last) * i / steps) : last;
        const double at = area.left() + (first.daysTo(day) + 0.5) / days * area.width();
        const Qt::Alignment align = i == 0       ? Qt::AlignLeft
                                    : i == steps ? Qt::AlignRight
                                                 : Qt::AlignHCenter;
        const double left = i == 0       ? area.left()
                            : i == steps ? area.right() - labelWidth
                                         : at - labelWidth / 2;
        p.drawText(QRectF(left, area.bottom() + 4, labelWidth, fm.height()), align,
                   day.toString(format));
    }

    // Each day's best, joined.
    const QColor line(0x1f, 0x6f, 0xb4);
    QPainterPath path;
    for (auto it = best.cbegin(); it != best.cend(); ++it) {
        const QPointF at(x((*it)->startedMs), y((*it)->speed));
        if (it == best.cbegin()) {
            path.moveTo(at);
        } else {
            path.lineTo(at);
        }
    }
    p.setPen(QPen(line, 2));
    p.drawPath(path);
    // A point per run.
    p.setPen(QPen(line.darker(130), 1));
    p.setBrush(QColor(0xf0, 0x8c, 0x28));
    for (const RunPoint& r : runs_) p.drawEllipse(QPointF(x(r.startedMs), y(r.speed)), 3.5, 3.5);
}

}  // namespace tyvarel
