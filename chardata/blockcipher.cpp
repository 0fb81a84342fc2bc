#include "chardata/blockcipher.h"

namespace tyvarel {
namespace {

constexpr std::uint32_t kDelta = 0x9E3779B9u;
constexpr std::uint32_t kRounds = 32;

inline std::uint32_t Round(std::uint32_t x, std::uint32_t ka, std::uint32_t kb, std::uint32_t sum) {
    return (x << 4) + (ka ^ x) + ((x >> 5) ^ sum) + kb;
}

inline std::uint32_t LoadLE(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

inline void StoreLE(unsigned char* p, std::uint32_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

template <void (*Op)(std::uint32_t*, const DataKey&)>
void ForEachBlock(unsigned char* bytes, std::size_t size, const DataKey& key) {
    for (std::size_t at = 0; at + 8 <= size; at += 8) {
        std::uint32_t block[2] = {LoadLE(bytes + at), LoadLE(bytes + at + 4)};
        Op(block, key);
        StoreLE(bytes + at, block[0]);
        StoreLE(bytes + at + 4, block[1]);
    }
}

}  // namespace

void DecipherBlock(std::uint32_t block[2], const DataKey& key) {
    std::uint32_t y = block[0], z = block[1];
    std::uint32_t sum = kDelta * kRounds;  // 0xC6EF3720
    for (std::uint32_t i = 0; i < kRounds; ++i) {
        z -= Round(y, key[2], key[3], sum);
        y -= Round(z, key[0], key[1], sum);
        sum -= kDelta;
    }
    block[0] = y;
    block[1] = z;
}

void EncipherBlock(std::uint32_t block[2], const DataKey& key) {
    std::uint32_t y = block[0], z = block[1];
    std::uint32_t sum = 0;
    for (std::uint32_t i = 0; i < kRounds; ++i) {
        sum += kDelta;
        y += Round(z, key[0], key[1], sum);
        z += Round(y, key[2], key[3], sum);
    }
    block[0] = y;
    block[1] = z;
}

void DecipherBytes(unsigned char* bytes, std::size_t size, const DataKey& key) {
    // Blocks are independent: rounds of eight at a time keep the processor's
    // units busy (and let the compiler use vector registers), three to four
    // times the speed of one block after another. The rest one by one.
    constexpr std::size_t kLanes = 8;
    std::size_t at = 0;
    for (; at + 8 * kLanes <= size; at += 8 * kLanes) {
        std::uint32_t y[kLanes], z[kLanes];
        for (std::size_t l = 0; l < kLanes; ++l) {
            y[l] = LoadLE(bytes + at + 8 * l);
            z[l] = LoadLE(bytes + at + 8 * l + 4);
        }
        std::uint32_t sum = kDelta * kRounds;
        for (std::uint32_t i = 0; i < kRounds; ++i) {
            for (std::size_t l = 0; l < kLanes; ++l) z[l] -= Round(y[l], key[2], key[3], sum);
            for (std::size_t l = 0; l < kLanes; ++l) y[l] -= Round(z[l], key[0], key[1], sum);
            sum -= kDelta;
        }
        for (std::size_t l = 0; l < kLanes; ++l) {
            StoreLE(bytes + at + 8 * l, y[l]);
            StoreLE(bytes + at + 8 * l + 4, z[l]);
        }
    }
    ForEachBlock<DecipherBlock>(bytes + at, size - at, key);
}

void EncipherBytes(unsigned char* bytes, std::size_t size, const DataKey& key) {
    ForEachBlock<EncipherBlock>(bytes, size, key);
}

}  // namespace tyvarel
