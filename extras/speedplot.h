// The plot of the progress window: the speed of every run of a mode over the
// days, a point per run and a line through each day's best. Drawn with
// QPainter at the screen's pixel ratio; what it shows is also its accessible
// description.
#pragma once

#include <QString>
#include <QWidget>

#include <vector>

#include "progress/progressstore.h"

namespace tyvarel {

class SpeedPlot : public QWidget {
public:
    explicit SpeedPlot(QWidget* parent = nullptr);

    // The runs, oldest first; `unit` the speed's unit ("字/分").
    void setRuns(std::vector<RunPoint> runs, const QString& unit);

    // The text of the accessible description: the runs' span and each day's
    // best, the latest days first.
    static QString Describe(const std::vector<RunPoint>& runs, const QString& unit);

    QSize sizeHint() const override { return {520, 240}; }
    QSize minimumSizeHint() const override { return {320, 160}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<RunPoint> runs_;
    QString unit_;
};

}  // namespace tyvarel
