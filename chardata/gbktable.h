// The two-byte area of GBK (lead bytes 0x81..0xFE, trail bytes 0x40..0xFE)
// with its Unicode characters, as Qt's GB18030 converter decodes them. The
// table is written by tools/gbktable at build time (library tyvarel_gbktable).
#pragma once

namespace tyvarel {

constexpr int kGbkLeads = 0xFE - 0x81 + 1;
constexpr int kGbkTrails = 0xFE - 0x40 + 1;

// kGbkTwoByte[lead - 0x81][trail - 0x40]: the character, or 0 when the
// sequence is not a character there.
extern const char16_t kGbkTwoByte[kGbkLeads][kGbkTrails];

}  // namespace tyvarel
