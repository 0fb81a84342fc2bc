// Fuzz target: the block cipher. The first 16 bytes are a data key, the
// rest the content of an enciphered file. Enciphering then deciphering gives
// back the zero-padded content; deciphering a file loads exactly as the
// loader does (the size rounded up to whole blocks).
#include <QByteArray>
#include <QTemporaryFile>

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

    // Block by block: the ECB form of one block never depends on another.
    if (padded >= 16) {
        std::uint32_t first[2], whole[2];
        std::memcpy(first, plain.data(), 8);
        tyvarel::DecipherBlock(first, key);
        std::vector<unsigned char> all = plain;
        tyvarel::DecipherBytes(all.data(), all.size(), key);
        std::memcpy(whole, all.data(), 8);
        FUZZ_CHECK(first[0] == whole[0] && first[1] == whole[1]);
    }

    QTemporaryFile file;
    FUZZ_CHECK(file.open());
    file.write(reinterpret_cast<const char*>(content), static_cast<qint64>(n));
    file.close();
    tyvarel::DataBuffer buffer;
    FUZZ_CHECK(tyvarel::LoadEncipheredFile(file.fileName(), key, buffer));
    FUZZ_CHECK(buffer.size() == static_cast<int>(padded));
    std::vector<unsigned char> expected = plain;
    tyvarel::DecipherBytes(expected.data(), expected.size(), key);
    FUZZ_CHECK(padded == 0 || std::memcmp(buffer.data(), expected.data(), padded) == 0);
    FUZZ_CHECK(buffer.data()[padded] == '\0');
    return 0;
}
