#include "componentcheck.h"

#include <QFile>
#include <QTextStream>
#include <algorithm>

#include "common/rimetable.h"
#include "shapematch.h"

namespace tyvarel::pictool {

namespace {

constexpr int kMaxDepth = 12;

bool IsCharacter(const QString& name) {
    return tyvarel::tools::IsOneCharacter(name) && !name.at(0).isDigit();
}

// Stroke positions of each part of a record of the given layout over strokes
// (the whole's positions in its writing order); empty when the layout's
// writing order is not known.
std::vector<std::vector<int>> Divide(const QString& layout, const QStringList& parts,
                                     const std::vector<int>& counts,
                                     const std::vector<int>& strokes) {
    const int n = static_cast<int>(strokes.size());
    auto run = [&](int from, int count) {
        return std::vector<int>(strokes.begin() + from, strokes.begin() + from + count);
    };
    static const QStringList kSequential = {"a", "d", "stl", "st", "str"};
    static const QStringList kWrittenLast = {"辶", "⻌", "廴"};
    const bool innerFirst =
        (layout == "sbl" && kWrittenLast.contains(parts[0])) || (layout == "sb" && counts[0] == 2);
    if (kSequential.contains(layout) || (layout == "sbl" && !innerFirst)) {
        std::vector<std::vector<int>> out;
        int at = 0;
        for (int c : counts) out.push_back(run(at, c)), at += c;
        return out;
    }
    if (parts.size() != 2) return {};
    if (innerFirst) return {run(counts[1], counts[0]), run(0, counts[1])};
    if ((layout == "s" && counts[0] == 3) || (layout == "sl" && counts[0] == 2)) {
        const int head = counts[0] - 1;  // 囗: two strokes, 匚: one, before what it holds
        std::vector<int> outer = run(0, head);
        outer.push_back(strokes.back());
        return {outer, run(head, n - head - 1)};
    }
    return {};
}

QString Ranges(const std::vector<int>& s) {
    QStringList out;
    for (size_t i = 0; i < s.size();) {
        size_t j = i;
        while (j + 1 < s.size() && s[j + 1] == s[j] + 1) ++j;
        out.append(j == i ? QString::number(s[i]) : QString("%1-%2").arg(s[i]).arg(s[j]));
        i = j + 1;
    }
    return out.join(',');
}

}  // namespace

ComponentCheck::ComponentCheck(const ComponentTree& tree, OwnGlyph ownGlyph)
    : tree_(tree), ownGlyph_(std::move(ownGlyph)) {}

bool ComponentCheck::sameShape(const QString& name, const Glyph& glyph,
                               const std::vector<int>& at) const {
    const Glyph* own = ownGlyph_(name);
    if (!own) return true;  // nothing to hold it against
    if (own->size() != static_cast<int>(at.size())) return false;
    ShapeMatch::Strokes mine, theirs;
    for (int i = 0; i < own->size(); ++i) {
        mine.push_back(glyph.strokes[at[i]].median);
        theirs.push_back(own->strokes[i].median);
    }
    const double d = ShapeMatch::distance(ShapeMatch::normalise(ShapeMatch::resample(mine)),
                                          ShapeMatch::normalise(ShapeMatch::resample(theirs)));
    return d <= kSameShape;
}

int ComponentCheck::Occurrence::known() const {
    return static_cast<int>(
        std::count_if(group.begin(), group.end(), [](int g) { return g >= 0; }));
}

int ComponentCheck::strokeCount(const QString& name, int depth) const {
    auto it = counts_.constFind(name);
    if (it != counts_.constEnd()) return it.value();
    const Glyph* own = IsCharacter(name) ? ownGlyph_(name) : nullptr;
    int n = own ? own->size() : -1;
    const QStringList parts = tree_.parts(name);
    if (n < 0 && depth < kMaxDepth && !parts.isEmpty() && !tree_.layout(name).startsWith('m')) {
        n = 0;
        for (const QString& p : parts) {
            const int c = strokeCount(p, depth + 1);
            if (c <= 0) {
                n = -1;
                break;
            }
            n += c;
        }
    }
    counts_.insert(name, n);
    return n;
}

void ComponentCheck::place(const QString& name, const std::vector<int>& strokes, int depth,
                           std::vector<std::pair<QString, std::vector<int>>>* out) const {
    if (depth > 0 && IsCharacter(name)) out->emplace_back(name, strokes);
    const QStringList parts = tree_.parts(name);
    if (depth >= kMaxDepth || parts.size() < 2) return;
    std::vector<int> counts;
    int sum = 0, unknown = -1;
    for (int i = 0; i < parts.size(); ++i) {
        counts.push_back(strokeCount(parts[i]));
        if (counts.back() > 0)
            sum += counts.back();
        else if (unknown < 0)
            unknown = i;
        else
            return;  // two parts of unknown size
    }
    // one part without stroke data of its own takes the strokes left over
    if (unknown >= 0) counts[unknown] = static_cast<int>(strokes.size()) - sum;
    if (unknown >= 0 ? counts[unknown] <= 0 : sum != static_cast<int>(strokes.size())) return;
    const std::vector<std::vector<int>> divided =
        Divide(tree_.layout(name), parts, counts, strokes);
    for (size_t i = 0; i < divided.size(); ++i) place(parts[i], divided[i], depth + 1, out);
}

std::vector<std::pair<QString, std::vector<int>>> ComponentCheck::locate(const QString& ch,
                                                                         int strokes) const {
    std::vector<int> all(strokes);
    for (int i = 0; i < strokes; ++i) all[i] = i;
    std::vector<std::pair<QString, std::vector<int>>> out;
    place(ch, all, 0, &out);
    return out;
}

void ComponentCheck::add(const QString& ch, const Glyph& glyph, const Groups& groups,
                         const QStringList& names, const QString& keys,
                         const QString& overrideReason) {
    const int strokes = glyph.size();
    std::vector<int> groupOf(strokes, -1);
    for (size_t g = 0; g < groups.size(); ++g)
        for (int s : groups[g])
            if (s >= 0 && s < strokes) groupOf[s] = static_cast<int>(g);
    // ch itself, held against its copies inside other characters (丑 in 扭 纽),
    // unless it is drawn whole as one radical (力 方: the whole, then its strokes)
    std::vector<std::pair<QString, std::vector<int>>> found = locate(ch, strokes);
    const bool whole = std::any_of(groups.begin(), groups.end(), [&](const std::vector<int>& g) {
        return static_cast<int>(g.size()) == strokes;
    });
    if (IsCharacter(ch) && !whole) {
        std::vector<int> all(strokes);
        for (int i = 0; i < strokes; ++i) all[i] = i;
        found.emplace_back(ch, all);
    }
    for (const auto& [name, at] : found) {
        if (at.size() < 2) continue;  // a single stroke is split one way only
        if (!sameShape(name, glyph, at)) {
            ++otherShape_;
            continue;
        }
        Occurrence o{ch, {}, {}, overrideReason.contains(name) ? overrideReason : QString()};
        QHash<int, int> local;  // group index in ch -> part index in the component
        bool unit = true;
        for (int s : at) {
            const int g = groupOf[s];
            if (g < 0) {
                o.group.push_back(-1);
                continue;
            }
            // a radical that reaches outside: the component is no unit of this split
            for (int t : groups[g]) unit = unit && std::find(at.begin(), at.end(), t) != at.end();
            if (!local.contains(g)) {
                local.insert(g, static_cast<int>(o.parts.size()));
                o.parts.append(names.value(g) + ' ' + keys.mid(g, 1));
            }
            o.group.push_back(local.value(g));
        }
        notUnit_ += !unit;
        if (!unit || o.known() < 2) continue;
        if (!occurrences_.contains(name)) order_.append(name);
        occurrences_[name].push_back(std::move(o));
    }
}

bool ComponentCheck::agree(const Occurrence& a, const Occurrence& b) {
    const size_t n = std::min(a.group.size(), b.group.size());
    for (size_t j = 0; j < n; ++j) {
        if (a.group[j] < 0 || b.group[j] < 0) continue;
        for (size_t k = j + 1; k < n; ++k)
            if (a.group[k] >= 0 && b.group[k] >= 0 &&
                (a.group[j] == a.group[k]) != (b.group[j] == b.group[k]))
                return false;
    }
    return true;
}

QString ComponentCheck::splitText(const Occurrence& o) {
    QStringList out;
    std::vector<int> unknown;
    for (int p = 0; p < o.parts.size(); ++p) {
        std::vector<int> s;
        for (size_t j = 0; j < o.group.size(); ++j)
            if (o.group[j] == p) s.push_back(static_cast<int>(j));
        out.append(o.parts[p].section(' ', 0, 0) + ':' + Ranges(s));
    }
    for (size_t j = 0; j < o.group.size(); ++j)
        if (o.group[j] < 0) unknown.push_back(static_cast<int>(j));
    if (!unknown.empty()) out.append("(not coded):" + Ranges(unknown));
    return out.join(' ');
}

std::vector<std::vector<int>> ComponentCheck::splitsOf(const std::vector<Occurrence>& all) {
    // the most complete first, so that it stands for its split
    std::vector<int> order(all.size());
    for (size_t i = 0; i < all.size(); ++i) order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return all[a].known() > all[b].known(); });
    std::vector<std::vector<int>> splits;
    for (int i : order) {
        auto fits = std::find_if(splits.begin(), splits.end(), [&](const std::vector<int>& s) {
            return agree(all[s[0]], all[i]);
        });
        if (fits == splits.end())
            splits.push_back({i});
        else
            fits->push_back(i);
    }
    return splits;
}

ComponentCheck::Summary ComponentCheck::write(const QString& path) const {
    Summary sum;
    QString text;
    QTextStream body(&text);
    for (const QString& name : order_) {
        const std::vector<Occurrence>& all = occurrences_[name];
        QSet<QString> chars;
        for (const Occurrence& o : all) chars.insert(o.ch);
        if (chars.size() < 2) continue;
        ++sum.compared;
        const std::vector<std::vector<int>> splits = splitsOf(all);
        if (splits.size() < 2) continue;
        ++sum.twoWays;
        int unmarked = 0;
        for (const auto& s : splits)
            unmarked +=
                std::any_of(s.begin(), s.end(), [&](int i) { return all[i].mark.isEmpty(); });
        body << name << '\t' << splits.size() << " splits\t"
             << (unmarked > 1 ? "UNMARKED" : "marked") << '\n';
        QStringList line;
        for (const auto& s : splits) {
            QStringList plain, marked;
            for (int i : s) (all[i].mark.isEmpty() ? plain : marked).append(all[i].ch);
            body << '\t' << splitText(all[s[0]]) << '\t' << plain.join(' ') << '\n';
            for (int i : s)
                if (!all[i].mark.isEmpty())
                    body << "\t\tmarked " << all[i].ch << ": " << all[i].mark << '\n';
            line.append(splitText(all[s[0]]) + " in " + (plain + marked).join(' '));
        }
        if (unmarked > 1) sum.unmarked.append(name + " is split " + line.join("; "));
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) {
        sum.unmarked.append("cannot write " + path);
        return sum;
    }
    QTextStream out(&f);
    out << "# Components split more than one way across the pictures: each split (radical:strokes\n"
        << "# of the component, 0-based in its writing order) with its characters; a split is\n"
        << "# marked intended by an override whose reason names the component.\n"
        << "# components compared: " << sum.compared << "; split more than one way: " << sum.twoWays
        << "; unmarked: " << sum.unmarked.size() << '\n'
        << "# left out: " << notUnit_ << " inside or across a larger radical, " << otherShape_
        << " written otherwise than the component's own shape\n"
        << text;
    return sum;
}

}  // namespace tyvarel::pictool
