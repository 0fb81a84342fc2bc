// The random draw of practice items and letters.
#pragma once

#include <cstdint>
#include <functional>

namespace tyvarel {

// Draws an integer spread uniformly over 0 .. n - 1 (0 when n <= 0).
class RandomDraw {
public:
    virtual ~RandomDraw() = default;
    virtual int draw(int n) = 0;
};

// Reseeds its generator from the clock before every draw: the low 32 bits of
// the steady (high-resolution) clock's nanosecond count. Two draws that read
// the same clock value give the same result.
class ClockRandomDraw : public RandomDraw {
public:
    // `nanoseconds` reads the clock; the steady clock unless a test gives its own.
    explicit ClockRandomDraw(std::function<std::uint64_t()> nanoseconds = steadyNanoseconds);
    int draw(int n) override;
    static std::uint64_t steadyNanoseconds();
    // The draw for a given seed; exposed so that tests can check the spread.
    static int drawWithSeed(std::uint32_t seed, int n);

private:
    std::function<std::uint64_t()> nanoseconds_;
};

}  // namespace tyvarel
