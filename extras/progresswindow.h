// The window 练习记录: for one mode at a time, the speed of every run over the
// days with today's, the last 7 days' and all time's figures and the time
// practised; the items missed most or answered slowest with their codes and
// the selected one's decomposition picture; the keys missed; an export of
// every run to CSV; and a run of the mode's weakest items.
//
// A window of its own with no owner. It reads the record only through the
// recorder's thread (ProgressRecorder::query) and takes the answers back on
// its own thread.
#pragma once

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "chardata/Unitcomm.h"
#include "chardata/recorditems.h"
#include "progress/progressstore.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace tyvarel {

class KeyboardMap;
class ProgressRecorder;
class SpeedPlot;

struct ProgressWindowServices {
    ProgressRecorder* recorder = nullptr;  // null: the record is not kept
    const DataFiles* files = nullptr;      // the tables, for the items' pictures
    // Picture n for a screen of that pixel ratio (drills/hints.h LoadPicture).
    std::function<QImage(int n, qreal pixelRatio)> picture;
    // Starts a run of `mode` drawn by the weights of `stats`; false when a
    // run is going on already.
    std::function<bool(int mode, const std::vector<ItemStat>& stats)> practiseWeak;
    // Why the record cannot be read or written, for a person; empty when all is well.
    std::function<QString()> problem;
};

class ProgressWindow : public QWidget {
public:
    explicit ProgressWindow(ProgressWindowServices services);
    ~ProgressWindow() override;

    // Shows the figures of `mode` (a row of kModes), read afresh.
    void showMode(int mode);
    // Reads the shown mode's figures again (after a run was recorded).
    void refresh();
    int mode() const { return mode_; }

    // The figures of one mode as the record holds them.
    struct Figures {
        bool available = false;
        std::vector<RunPoint> runs;
        std::vector<ItemStat> items;
        std::vector<KeyStat> keys;
    };
    // The lines beside the plot: today, the last 7 days, all time, the time practised.
    static QStringList SummaryLines(const std::vector<RunPoint>& runs, const QString& unit,
                                    std::int64_t nowMs);

private:
    void createControls();
    void apply(int generation, const Figures& figures);
    void showItems(const std::vector<ItemStat>& items);
    void showPicture();
    void exportCsv();
    void practiseWeak();
    void setStatus(const QString& text);

    ProgressWindowServices services_;
    int mode_ = 0;
    int generation_ = 0;
    std::vector<RecordItem> records_;  // of mode_, for the pictures
    bool hasWeakItems_ = false;
    QComboBox* modes_ = nullptr;
    SpeedPlot* plot_ = nullptr;
    std::vector<QLabel*> summary_;
    QLabel* itemsTitle_ = nullptr;
    QTreeWidget* items_ = nullptr;
    QLabel* picture_ = nullptr;
    QHBoxLayout* bottom_ = nullptr;
    QLabel* keysTitle_ = nullptr;
    KeyboardMap* keyboard_ = nullptr;
    QPushButton* weak_ = nullptr;
    QPushButton* export_ = nullptr;
    QLabel* status_ = nullptr;
};

}  // namespace tyvarel
