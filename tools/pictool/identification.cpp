// The identification letter of a split: what SplitSearch scores and checks of
// a code's added letter.
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "splitsearch.h"
#include "strokeclass.h"

namespace tyvarel::pictool {

namespace {

int Zone(QChar key) {
    static const QString kZones[5] = {"gfdsa", "hjklm", "trewq", "yuiop", "nbvcx"};
    for (int z = 0; z < 5; ++z)
        if (kZones[z].contains(key)) return z + 1;
    return 0;
}

// Identification key of a last-stroke class and a structure
// (1 left-right, 2 top-bottom, 3 mixed).
QChar IdKey(int zone, int structure) {
    static const char* kTable[5] = {"gfd", "hjk", "tre", "yui", "nbv"};
    if (zone < 1 || zone > 5 || structure < 1 || structure > 3) return QChar();
    return QChar(kTable[zone - 1][structure - 1]);
}

bool IsEnclosure(const QString& name) { return name == "囗" || name == "匚"; }

}  // namespace

int SplitSearch::lastStrokeZone(const std::vector<std::vector<int>>& groups,
                                const std::vector<int>& radicals) const {
    auto name = [&](int i) { return catalog_.all()[radicals[i]].name; };
    const int last = static_cast<int>(groups.size()) - 1;
    int gi = last;
    // 辶 廴 around the whole character: its last stroke is that of what they hold
    if ((name(last) == "辶" || name(last) == "廴") && gi > 0 && holds(groups, last)) --gi;
    const QString lastName = name(gi);
    // 力 刀 九 匕 方 乃 end in 折 and 戈 戋 in 撇, whatever order one writes them in
    if (QStringList{"力", "刀", "九", "匕", "方", "乃"}.contains(lastName)) return kZhe;
    if (lastName == "戈" || lastName == "戋") return kPie;
    // the flat 捺 at the foot of 龰 之 辶 廴 and at the end of 豕 reads as a horizontal
    if (QStringList{"龰", "之", "辶", "廴", "豕"}.contains(lastName)) return kDian;
    std::vector<int> g = groups[gi];
    // an enclosure holding radicals: its closing stroke is written last but
    // does not identify (an empty one at the end, as in 汇, does)
    bool enclosed = name(0) == "冂";
    for (int i = 0; i < last; ++i) enclosed = enclosed || IsEnclosure(name(i));
    if (enclosed) {
        for (int j = last; j >= 0; --j)
            if (!IsEnclosure(name(j))) {
                g = groups[j];
                break;
            }
    }
    const int stroke = IsEnclosure(name(gi)) ? g.back() : *std::max_element(g.begin(), g.end());
    return classes_[stroke];
}

bool SplitSearch::holds(const std::vector<std::vector<int>>& groups, int around) const {
    const QRectF outer = box(groups[around]);
    for (int i = 0; i < around; ++i)
        if (box(groups[i]).left() < outer.left() - 0.1 * outer.width()) return false;
    return true;
}

double SplitSearch::identificationPenalty(const std::vector<std::vector<int>>& groups,
                                          const std::vector<int>& radicals,
                                          const QString& code) const {
    const QChar id = code.back();
    double pen = 0;
    if (Zone(id) != lastStrokeZone(groups, radicals)) pen += 0.15;
    std::vector<int> rest;
    for (size_t i = 1; i < groups.size(); ++i)
        rest.insert(rest.end(), groups[i].begin(), groups[i].end());
    const QRectF a = box(groups[0]), b = box(rest);
    const double ox = std::min(a.right(), b.right()) - std::max(a.left(), b.left());
    const double oy = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    double wx = std::min(a.width(), b.width()), wy = std::min(a.height(), b.height());
    if (wx < 1) wx = 1;
    if (wy < 1) wy = 1;
    int structure = 3;
    if (ox < 0.25 * wx && oy > 0.3 * wy)
        structure = 1;
    else if (oy < 0.25 * wy && ox > 0.3 * wx)
        structure = 2;
    if (IdKey(Zone(id), structure) != id) pen += 0.05;
    return pen;
}

QString SplitSearch::identificationMisfit(const std::vector<std::vector<int>>& groups,
                                          const std::vector<int>& radicals,
                                          const QString& code) const {
    static const QString kClassNames = "横竖撇捺折";
    const QChar id = code.back().toLower();
    const int zone = lastStrokeZone(groups, radicals);
    if (Zone(id) != zone)
        return QString("the last stroke is %1, whose letters are %2, not %3")
            .arg(kClassNames[zone - 1])
            .arg(QString("%1 %2 %3").arg(IdKey(zone, 1), IdKey(zone, 2), IdKey(zone, 3)).toUpper())
            .arg(id.toUpper());
    const int structure = plainStructure(groups);
    if (structure > 0 && IdKey(zone, structure) != id)
        return QString("the radicals stand %1, so the letter is %2, not %3")
            .arg(structure == 1 ? "side by side" : "one above another")
            .arg(IdKey(zone, structure).toUpper())
            .arg(id.toUpper());
    return {};
}

int SplitSearch::plainStructure(const std::vector<std::vector<int>>& groups) const {
    // a lone dot with a radical (主 户 太) is of neither structure
    for (const auto& g : groups)
        if (g.size() == 1 && classes_[g[0]] == kDian) return 0;
    bool across = true, down = true;
    for (size_t i = 0; i < groups.size(); ++i)
        for (size_t j = i + 1; j < groups.size(); ++j) {
            for (int a : groups[i])
                for (int b : groups[j])
                    if (arrangement_.at(a, b) != Meet::Apart && arrangement_.at(a, b) != Meet::Near)
                        return 0;
            const QRectF p = box(groups[i]), q = box(groups[j]);
            const double ox = std::min(p.right(), q.right()) - std::max(p.left(), q.left());
            const double oy = std::min(p.bottom(), q.bottom()) - std::max(p.top(), q.top());
            const double w = std::max(1.0, std::min(p.width(), q.width()));
            const double h = std::max(1.0, std::min(p.height(), q.height()));
            across = across && ox < 0.1 * w;
            // the legs of 冖 and 宀 come down beside the top of what stands under them
            down = down && oy < 0.7 * h && ox > 0.3 * w &&
                   std::abs(p.center().y() - q.center().y()) > 0.5 * h;
        }
    if (across == down) return 0;
    return across ? 1 : 2;
}

}  // namespace tyvarel::pictool
