#include "platform/randomdraw.h"

#include <chrono>

namespace tyvarel {

namespace {

// SplitMix64: one step spreads even neighbouring seeds over the whole range.
std::uint64_t Mix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

int ClockRandomDraw::drawWithSeed(std::uint32_t seed, int n) {
    if (n <= 0) return 0;
    // Multiply-and-shift with rejection of the short remainder: exactly uniform.
    std::uint64_t state = seed;
    const std::uint64_t range = static_cast<std::uint64_t>(n);
    const std::uint64_t limit = (std::uint64_t(1) << 32) - ((std::uint64_t(1) << 32) % range);
    for (;;) {
        const std::uint64_t word = Mix(state) >> 32;
        if (word < limit) return static_cast<int>(word % range);
    }
}

ClockRandomDraw::ClockRandomDraw(std::function<std::uint64_t()> nanoseconds)
    : nanoseconds_(std::move(nanoseconds)) {}

std::uint64_t ClockRandomDraw::steadyNanoseconds() {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(ticks).count());
}

int ClockRandomDraw::draw(int n) {
    return drawWithSeed(static_cast<std::uint32_t>(nanoseconds_()), n);
}

}  // namespace tyvarel
