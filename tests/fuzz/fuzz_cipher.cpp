// Fuzz target: the block cipher. The first 16 bytes are a data key, the
// rest the content of an enciphered file. Enciphering then deciphering gives
// back the zero-padded content; a file's content is kept exactly as the
// loader keeps it (the size rounded up to whole blocks, then deciphered). The
// reading of the file itself is the loader target's.
#include <QByteArray>

#include <cstdint>
#include <cstring>
#include <vector>

#include "chardata/Unitcomm.h"
#include "chardata/blockcipher.h"
#include "fuzzcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 16 || size > 1 << 16) return 0;
    tyvarel::DataKey key;
    std::memcpy(key, data, 16);
    const std::uint8_t* content = data + 16;
    const std::size_t n = size - 16;
    const std::size_t padded = (n + 7) / 8 * 8;

    std::vector<unsigned char> bytes(padded, 0);
    if (n > 0) std::memcpy(bytes.data(), content, n);
    const std::vector<unsigned char> plain = bytes;
    tyvarel::EncipherBytes(bytes.data(), bytes.size(), key);
    tyvarel::DecipherBytes(bytes.data(), bytes.size(), key);
    FUZZ_CHECK(bytes == plain);

    std::vector<unsigned char> expected = plain;
    tyvarel::DecipherBytes(expected.data(), expected.size(), key);
    // Block by block: the ECB form of one block never depends on another.
    if (padded >= 16) {
        std::uint32_t first[2], whole[2];
        std::memcpy(first, plain.data(), 8);
        tyvarel::DecipherBlock(first, key);
        std::memcpy(whole, expected.data(), 8);
        FUZZ_CHECK(first[0] == whole[0] && first[1] == whole[1]);
    }

    const QByteArray loaded = tyvarel::DecipherFileContent(
        QByteArray(reinterpret_cast<const char*>(content), static_cast<qsizetype>(n)), key);
    FUZZ_CHECK(loaded.size() == static_cast<qsizetype>(padded));
    FUZZ_CHECK(padded == 0 || std::memcmp(loaded.constData(), expected.data(), padded) == 0);
    tyvarel::DataBuffer buffer;
    buffer.assign(loaded);
    FUZZ_CHECK(buffer.size() == static_cast<int>(padded) && buffer.data()[padded] == '\0');
    return 0;
}
