#include "progress/weighteddraw.h"

#include <algorithm>

#include "progress/weakness.h"

namespace tyvarel {
namespace {

constexpr int kBits = 30;
constexpr double kSpan = double(1 << kBits);

}  // namespace

WeightedDraw::WeightedDraw(std::vector<double> weights, RandomDraw& uniform)
    : weights_(std::move(weights)), uniform_(uniform), tree_(weights_.size() + 1, 0.0) {
    // The tree built in O(n): each node passes its sum on to its parent.
    for (std::size_t i = 0; i < weights_.size(); ++i) {
        weights_[i] = std::max(weights_[i], 1.0);
        tree_[i + 1] += weights_[i];
        const std::size_t parent = (i + 1) + ((i + 1) & (~(i + 1) + 1));
        if (parent < tree_.size()) tree_[parent] += tree_[i + 1];
    }
}

double WeightedDraw::weight(int index) const {
    return index >= 0 && index < static_cast<int>(weights_.size()) ? weights_[index] : 1.0;
}

int WeightedDraw::draw(int n) {
    if (n <= 0) return 0;
    const std::size_t known = std::min<std::size_t>(weights_.size(), static_cast<std::size_t>(n));
    // The sum of the first `known` weights, from the tree.
    double head = 0;
    for (std::size_t i = known; i > 0; i -= i & (~i + 1)) head += tree_[i];
    const double total = head + static_cast<double>(static_cast<std::size_t>(n) - known);
    // 60 random bits: a uniform number in [0, total).
    const double u = (uniform_.draw(1 << kBits) + uniform_.draw(1 << kBits) / kSpan) / kSpan;
    double target = u * total;
    if (target >= head) {
        // Past the weights' end every record weighs 1.
        const auto past = static_cast<std::size_t>(target - head);
        return static_cast<int>(std::min(known + past, static_cast<std::size_t>(n) - 1));
    }
    // The first record whose running sum exceeds the target: down the tree.
    std::size_t at = 0;
    std::size_t step = 1;
    while (step * 2 < tree_.size()) step *= 2;
    for (; step > 0; step /= 2) {
        if (at + step < tree_.size() && tree_[at + step] <= target) {
            at += step;
            target -= tree_[at];
        }
    }
    return static_cast<int>(std::min(at, known - 1));
}

void WeightedDraw::answered(int index, std::int32_t answerMs, int hints, int wrong) {
    if (index < 0 || index >= static_cast<int>(weights_.size())) return;
    const double mean = answers_ > 0 ? answerMsSum_ / answers_ : 0;
    if (answerMs >= 0) {
        answerMsSum_ += answerMs;
        ++answers_;
    }
    const double next =
        WeightOf(NextWeakness(WeaknessOf(weights_[index]), Badness(answerMs, hints, wrong, mean)));
    const double change = next - weights_[index];
    weights_[index] = next;
    for (std::size_t i = static_cast<std::size_t>(index) + 1; i < tree_.size(); i += i & (~i + 1))
        tree_[i] += change;
}

}  // namespace tyvarel
