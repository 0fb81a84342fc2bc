#include "extras/progresswindow.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "chardata/modes.h"
#include "extras/keyboardmap.h"
#include "extras/songfont.h"
#include "extras/speedplot.h"
#include "progress/recorder.h"

namespace tyvarel {
namespace {

constexpr int kItemsShown = 50;
// Every item of a mode, for the weights of a weak-item run.
constexpr int kEveryItem = -1;

enum ItemColumn { kItemText, kItemCode, kItemShown, kItemWrong, kItemHints, kItemTime, kColumns };

// A row that sorts its figures as numbers.
class ItemRow : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override {
        const int column = treeWidget() != nullptr ? treeWidget()->sortColumn() : 0;
        const QVariant a = data(column, Qt::UserRole);
        const QVariant b = other.data(column, Qt::UserRole);
        if (a.isValid() && b.isValid()) return a.toDouble() < b.toDouble();
        return QTreeWidgetItem::operator<(other);
    }
};

QString Duration(std::int64_t seconds) {
    const std::int64_t h = seconds / 3600;
    const std::int64_t m = seconds / 60 % 60;
    const std::int64_t s = seconds % 60;
    if (h > 0) return QStringLiteral("%1 小时 %2 分").arg(h).arg(m);
    if (m > 0) return QStringLiteral("%1 分 %2 秒").arg(m).arg(s);
    return QStringLiteral("%1 秒").arg(s);
}

QString Period(const QString& name, const std::vector<const RunPoint*>& runs, const QString& unit) {
    if (runs.empty()) return name + QStringLiteral("：没有练习");
    double best = 0;
    double sum = 0;
    for (const RunPoint* r : runs) {
        best = std::max(best, r->speed);
        sum += r->speed;
    }
    return QStringLiteral("%1：%2 次，最快 %3 %5，平均 %4 %5")
        .arg(name)
        .arg(runs.size())
        .arg(QString::number(best, 'f', 0), QString::number(sum / runs.size(), 'f', 0), unit);
}

}  // namespace

ProgressWindow::ProgressWindow(ProgressWindowServices services)
    : QWidget(nullptr), services_(std::move(services)) {
    setWindowTitle(QStringLiteral("练习记录"));
    setObjectName(QStringLiteral("ProgressWindow"));
    setFont(SongFont(14));
    createControls();
    resize(1000, 700);
}

ProgressWindow::~ProgressWindow() = default;

void ProgressWindow::createControls() {
    auto* top = new QHBoxLayout;
    auto* modeLabel = new QLabel(QStringLiteral("练习类型："));
    modes_ = new QComboBox;
    modes_->setAccessibleName(QStringLiteral("练习类型"));
    for (const Mode& m : kModes) modes_->addItem(QString::fromUtf8(m.label));
    modeLabel->setBuddy(modes_);
    weak_ = new QPushButton(QStringLiteral("练习弱项"));
    weak_->setObjectName(QStringLiteral("PractiseWeak"));
    weak_->setToolTip(QStringLiteral("开始一次练习：出错多、用时长、常看提示的字出现得更多"));
    export_ = new QPushButton(QStringLiteral("导出 CSV…"));
    export_->setObjectName(QStringLiteral("ExportCsv"));
    export_->setFont(SongFontPlainLatin(14));
    top->addWidget(modeLabel);
    top->addWidget(modes_);
    top->addStretch();
    top->addWidget(weak_);
    top->addWidget(export_);

    plot_ = new SpeedPlot;
    auto* figures = new QVBoxLayout;
    for (int i = 0; i < 4; ++i) {
        auto* line = new QLabel;
        line->setFont(SongFontPlainLatin(14));
        line->setObjectName(QStringLiteral("Summary%1").arg(i + 1));
        line->setTextInteractionFlags(Qt::TextSelectableByMouse);
        summary_.push_back(line);
        figures->addWidget(line);
    }
    figures->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(plot_, 3);
    middle->addLayout(figures, 2);

    itemsTitle_ = new QLabel(QStringLiteral("出错最多、用时最长的字（点列标题可排序）"));
    items_ = new QTreeWidget;
    items_->setObjectName(QStringLiteral("WeakItems"));
    items_->setAccessibleName(QStringLiteral("出错最多、用时最长的字"));
    items_->setFont(SongFontPlainLatin(14));
    items_->setRootIsDecorated(false);
    items_->setUniformRowHeights(true);
    items_->setColumnCount(kColumns);
    items_->setHeaderLabels({QStringLiteral("字"), QStringLiteral("编码"), QStringLiteral("出现"),
                             QStringLiteral("出错"), QStringLiteral("提示"),
                             QStringLiteral("平均用时")});
    items_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    items_->header()->setStretchLastSection(true);
    items_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    itemsTitle_->setBuddy(items_);
    picture_ = new QLabel;
    picture_->setObjectName(QStringLiteral("ItemPicture"));
    picture_->setMinimumSize(224, 60);
    picture_->setAlignment(Qt::AlignCenter);
    keysTitle_ = new QLabel;
    keyboard_ = new KeyboardMap;
    auto* left = new QVBoxLayout;
    left->addWidget(itemsTitle_);
    left->addWidget(items_);
    auto* right = new QVBoxLayout;
    right->addWidget(picture_);
    right->addWidget(keysTitle_);
    right->addWidget(keyboard_);
    right->addStretch();
    // Without the list (the letter modes) the keyboard stands on the left.
    bottom_ = new QHBoxLayout;
    bottom_->addLayout(left, 1);
    bottom_->addLayout(right);
    bottom_->addStretch(0);

    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("Status"));
    status_->setWordWrap(true);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(middle, 2);
    all->addLayout(bottom_, 3);
    all->addWidget(status_);

    connect(modes_, &QComboBox::activated, this, [this](int index) { showMode(index); });
    connect(items_, &QTreeWidget::currentItemChanged, this, [this] { showPicture(); });
    connect(weak_, &QPushButton::clicked, this, [this] { practiseWeak(); });
    connect(export_, &QPushButton::clicked, this, [this] { exportCsv(); });
}

QStringList ProgressWindow::SummaryLines(const std::vector<RunPoint>& runs, const QString& unit,
                                         std::int64_t nowMs) {
    const QDate today = QDateTime::fromMSecsSinceEpoch(nowMs).date();
    std::vector<const RunPoint*> ofToday, ofWeek, ofAll;
    std::int64_t seconds = 0;
    for (const RunPoint& r : runs) {
        const qint64 ago = QDateTime::fromMSecsSinceEpoch(r.startedMs).date().daysTo(today);
        if (ago == 0) ofToday.push_back(&r);
        if (ago >= 0 && ago < 7) ofWeek.push_back(&r);
        ofAll.push_back(&r);
        seconds += r.secondsPractised;
    }
    return {Period(QStringLiteral("今天"), ofToday, unit),
            Period(QStringLiteral("最近 7 天"), ofWeek, unit),
            Period(QStringLiteral("全部"), ofAll, unit),
            QStringLiteral("练习总时间：") + Duration(seconds)};
}

void ProgressWindow::showMode(int mode) {
    if (FindMode(mode) == nullptr) mode = 0;
    mode_ = mode;
    modes_->setCurrentIndex(mode);
    records_ = services_.files != nullptr ? RecordItems(mode, *services_.files)
                                          : std::vector<RecordItem>();
    const bool hasKeys = !KeyboardMap::RowsOf(mode).isEmpty();
    keysTitle_->setVisible(hasKeys);
    keyboard_->setVisible(hasKeys);
    keysTitle_->setText(IsLetterMode(mode) || mode == kModePy ? QStringLiteral("按错的键")
                                                              : QStringLiteral("字根打错的键"));
    itemsTitle_->setVisible(IsCodeMode(mode));
    items_->setVisible(IsCodeMode(mode));
    bottom_->setStretch(2, IsCodeMode(mode) ? 0 : 1);
    picture_->setVisible(IsCodeMode(mode) && kModes[mode].pictures != PictureRule::kNone);
    refresh();
}

void ProgressWindow::refresh() {
    const int generation = ++generation_;
    const int mode = mode_;
    if (services_.recorder == nullptr) {
        apply(generation, Figures());
        return;
    }
    QPointer<ProgressWindow> window(this);
    services_.recorder->query([window, generation, mode](ProgressStore* store) {
        Figures figures;
        if (store != nullptr) {
            figures.available = true;
            figures.runs = store->runs(mode);
            figures.items = store->itemStats(mode, kItemsShown);
            figures.keys = store->keyStats(mode);
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [window, generation, figures = std::move(figures)] {
                if (window) window->apply(generation, figures);
            },
            Qt::QueuedConnection);
    });
}

void ProgressWindow::apply(int generation, const Figures& figures) {
    if (generation != generation_) return;  // a later mode's answer is on its way
    const QString unit = QString::fromUtf8(kModes[mode_].speedUnit);
    plot_->setRuns(figures.runs, unit);
    const QStringList lines = SummaryLines(figures.runs, unit, QDateTime::currentMSecsSinceEpoch());
    for (std::size_t i = 0; i < summary_.size(); ++i) {
        summary_[i]->setText(lines[static_cast<int>(i)]);
        summary_[i]->setAccessibleName(lines[static_cast<int>(i)]);
    }
    showItems(figures.items);
    keyboard_->setKeys(KeyboardMap::RowsOf(mode_), figures.keys);
    hasWeakItems_ = false;
    for (const ItemStat& s : figures.items) hasWeakItems_ = hasWeakItems_ || s.weight > 1;
    weak_->setEnabled(figures.available && IsCodeMode(mode_) && hasWeakItems_);
    export_->setEnabled(figures.available);
    const QString problem = services_.problem ? services_.problem() : QString();
    if (!figures.available) {
        setStatus(problem.isEmpty() ? QStringLiteral("练习记录不可用。")
                                    : QStringLiteral("练习记录不可用：") + problem);
    } else if (figures.runs.empty()) {
        setStatus(QStringLiteral("这一类还没有练习记录：在主窗口选好类型和时间，按“开始”。"));
    } else if (IsCodeMode(mode_) && !hasWeakItems_) {
        setStatus(QStringLiteral("还没有出错或用时长的字，“练习弱项”要等有了再用。"));
    } else {
        setStatus({});
    }
}

void ProgressWindow::showItems(const std::vector<ItemStat>& items) {
    items_->setSortingEnabled(false);
    items_->clear();
    for (const ItemStat& s : items) {
        auto* row = new ItemRow(items_);
        const double seconds = s.meanAnswerMs / 1000.0;
        row->setText(kItemText, s.item);
        row->setText(kItemCode, s.code.toLower());
        row->setText(kItemShown, QString::number(s.shown));
        row->setText(kItemWrong, QString::number(s.wrong));
        row->setText(kItemHints, QString::number(s.hints));
        row->setText(kItemTime, s.answered > 0 ? QStringLiteral("%1 秒").arg(seconds, 0, 'f', 1)
                                               : QStringLiteral("—"));
        row->setData(kItemShown, Qt::UserRole, s.shown);
        row->setData(kItemWrong, Qt::UserRole, s.wrong);
        row->setData(kItemHints, Qt::UserRole, s.hints);
        row->setData(kItemTime, Qt::UserRole, s.answered > 0 ? seconds : 0.0);
        row->setData(kItemCode, Qt::UserRole + 1, s.code);
    }
    // The record's order (weakest first) until the learner sorts by a column.
    items_->header()->setSortIndicator(-1, Qt::DescendingOrder);
    items_->setSortingEnabled(true);
    if (items_->topLevelItemCount() > 0) {
        items_->setCurrentItem(items_->topLevelItem(0));
    } else {
        showPicture();
    }
}

void ProgressWindow::showPicture() {
    const QTreeWidgetItem* row = items_->currentItem();
    picture_->clear();
    picture_->setAccessibleName(QStringLiteral("拆分图"));
    if (row == nullptr || !picture_->isVisibleTo(this) || !services_.picture) return;
    const int record = FindRecord(records_, row->text(kItemText),
                                  row->data(kItemCode, Qt::UserRole + 1).toString());
    if (record < 0 || records_[static_cast<std::size_t>(record)].picture <= 0) return;
    const QImage image =
        services_.picture(records_[static_cast<std::size_t>(record)].picture, devicePixelRatioF());
    if (image.isNull()) return;
    picture_->setPixmap(QPixmap::fromImage(image));
    picture_->setAccessibleName(
        QStringLiteral("拆分图：%1（%2）").arg(row->text(kItemText), row->text(kItemCode)));
}

void ProgressWindow::exportCsv() {
    if (services_.recorder == nullptr) return;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("导出练习记录"),
        QDir(folder.isEmpty() ? QDir::homePath() : folder).filePath(QStringLiteral("练习记录.csv")),
        QStringLiteral("CSV 文件 (*.csv)"));
    if (path.isEmpty()) return;
    setStatus(QStringLiteral("正在导出…"));
    QPointer<ProgressWindow> window(this);
    services_.recorder->query([window, path](ProgressStore* store) {
        StoreStatus status;
        const bool written = store != nullptr && store->exportCsv(path, status);
        const QString text = written ? QStringLiteral("已导出到 ") + QDir::toNativeSeparators(path)
                                     : QStringLiteral("没有导出：") + status.message;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [window, text] {
                if (window) window->setStatus(text);
            },
            Qt::QueuedConnection);
    });
}

void ProgressWindow::practiseWeak() {
    if (services_.recorder == nullptr || !services_.practiseWeak) return;
    const int mode = mode_;
    QPointer<ProgressWindow> window(this);
    services_.recorder->query([window, mode](ProgressStore* store) {
        std::vector<ItemStat> stats;
        if (store != nullptr) stats = store->itemStats(mode, kEveryItem);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [window, mode, stats = std::move(stats)] {
                if (!window) return;
                if (!window->services_.practiseWeak(mode, stats))
                    window->setStatus(QStringLiteral("请先结束正在进行的练习。"));
            },
            Qt::QueuedConnection);
    });
}

void ProgressWindow::setStatus(const QString& text) {
    status_->setText(text);
    status_->setAccessibleName(text);
    status_->setVisible(!text.isEmpty());
}

}  // namespace tyvarel
