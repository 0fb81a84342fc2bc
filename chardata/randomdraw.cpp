#include "randomdraw.h"

#include <chrono>
#include <random>

namespace tyvarel {

int ClockRandomDraw::DrawWithSeed(std::uint32_t seed, int n) {
    if (n <= 0) return 0;
    std::mt19937 generator(seed);
    return std::uniform_int_distribution<int>(0, n - 1)(generator);
}

int ClockRandomDraw::Draw(int n) {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch();
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(ticks).count();
    return DrawWithSeed(static_cast<std::uint32_t>(ns), n);
}

}  // namespace tyvarel
