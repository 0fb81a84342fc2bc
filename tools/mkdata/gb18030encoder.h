// Converts UTF-8 text to GB18030 bytes with glibc iconv, one character at a time.
//
// The data files hold every character as exactly two bytes (GBK, extended by
// GB18030's two-byte area, which covers the FE-row radicals such as U+2E81).
// A character that GB18030 can only write in four bytes has no place in them.
#pragma once

#include <iconv.h>

#include <optional>
#include <string>

namespace tyvarel::data {

class Gb18030Encoder {
public:
    Gb18030Encoder();
    ~Gb18030Encoder();
    Gb18030Encoder(const Gb18030Encoder&) = delete;
    Gb18030Encoder& operator=(const Gb18030Encoder&) = delete;

    // The GB18030 bytes of `utf8`, or nothing when it cannot be converted.
    std::optional<std::string> encode(const std::string& utf8);

    // The two bytes of `utf8` when it is one two-byte character (first byte
    // 0x81..0xFE); nothing for ASCII, four-byte characters and longer text.
    std::optional<std::string> encodeTwoByte(const std::string& utf8);

private:
    iconv_t cd_;
};

}  // namespace tyvarel::data
