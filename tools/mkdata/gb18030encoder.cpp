#include "gb18030encoder.h"

#include <cerrno>
#include <stdexcept>

namespace tyvarel::data {

Gb18030Encoder::Gb18030Encoder() : cd_(iconv_open("GB18030", "UTF-8")) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("iconv cannot convert UTF-8 to GB18030");
}

Gb18030Encoder::~Gb18030Encoder() { iconv_close(cd_); }

std::optional<std::string> Gb18030Encoder::encode(const std::string& utf8) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // reset the shift state
    std::string in = utf8;
    std::string out(in.size() * 4 + 8, '\0');
    char* inPtr = in.data();
    size_t inLeft = in.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1))
        return std::nullopt;
    if (iconv(cd_, nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1))
        return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

std::optional<std::string> Gb18030Encoder::encodeTwoByte(const std::string& utf8) {
    std::optional<std::string> bytes = encode(utf8);
    if (!bytes || bytes->size() != 2) return std::nullopt;
    const auto lead = static_cast<unsigned char>((*bytes)[0]);
    if (lead < 0x81 || lead > 0xFE) return std::nullopt;
    return bytes;
}

}  // namespace tyvarel::data
