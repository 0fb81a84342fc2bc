// The 64-bit block cipher of the enciphered data files (wb.dat, wbzg.dat, py.dat).
//
// A TEA-family cipher with its own round function
//   F(x, ka, kb) = (x << 4) + (ka ^ x) + ((x >> 5) ^ sum) + kb
// over 32 rounds, on unsigned 32-bit words with wrapping arithmetic. It is NOT
// the published TEA: the files decipher only with this round function.
// A block is two little-endian words: y = bytes 0..3, z = bytes 4..7.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tyvarel {

// The data key: four 32-bit words k0..k3.
using DataKey = std::uint32_t[4];

// Deciphers one block in place: block[0] = y, block[1] = z.
void DecipherBlock(std::uint32_t block[2], const DataKey& key);

// The exact inverse of DecipherBlock; used by the data tool to write the files.
void EncipherBlock(std::uint32_t block[2], const DataKey& key);

// Deciphers or enciphers `size` bytes in place, block by block (ECB). `size`
// must be a multiple of 8; words are read and written little-endian.
void DecipherBytes(unsigned char* bytes, std::size_t size, const DataKey& key);
void EncipherBytes(unsigned char* bytes, std::size_t size, const DataKey& key);

}  // namespace tyvarel
