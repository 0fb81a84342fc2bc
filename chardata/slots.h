// Practice items of the Chinese modes and the draw of an item into a slot.
//
// A record's fields are cut where its mode's layout (chardata/modes.h) puts
// them. Codes are trimmed and upper-cased; characters are taken as they are.
#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>

#include "chardata/Unitcomm.h"
#include "chardata/modes.h"
#include "chardata/slotview.h"
#include "platform/randomdraw.h"

namespace tyvarel {

// A practice item of any Chinese mode, as its record gives it.
struct kytcharset {
    // codes[1]..codes[codeCount] of the mode's layout, the others empty; an
    // empty code never matches. Pinyin and key letters are codes too.
    std::array<QByteArray, 5> codes;
    QByteArray hanzi;             // the item: its mode's itemChars characters, GBK
    std::uint16_t hintcycle = 0;  // which code the next hint shows (HintRule::kCodeCycle), 1..4
    std::int32_t picno = 0;       // by the mode's PictureRule; 0: no picture
};

// The items of the four slots of every mode: items[mode][slot], slot 1..4
// (index 0 unused; the letter modes' items stay empty). They start out empty
// and live for the whole program.
class SlotArrays {
public:
    using Slots = std::array<kytcharset, 5>;
    // The slots of `mode` (0..kModeCount-1).
    Slots& operator[](int mode) { return items_[static_cast<std::size_t>(mode)]; }
    const Slots& operator[](int mode) const { return items_[static_cast<std::size_t>(mode)]; }

    // The item in slot `slot` of `mode`; nullptr for a mode without a file or
    // a slot outside 1..4.
    const kytcharset* find(int mode, int slot) const;

    // The character shown for slot `slot` of `mode`; empty for other modes and slots.
    QByteArray hanzi(int mode, int slot) const;

private:
    std::array<Slots, kModeCount> items_;
};

// Record count of a mode's table; 0 for the modes without a file.
int RecordCount(const DataFiles& files, int mode);

// Draws a random record of `mode`'s table into `slot` (1..4), reseeding
// through `random`, and shows the new character in `view`. Does nothing for
// modes without a file or other slots.
void FillSlot(int mode, int slot, const DataFiles& files, SlotArrays& items, RandomDraw& random,
              SlotView& view);

// The same with the record index given: the fields of record `index`.
void FillSlotAt(int mode, int slot, int index, const DataFiles& files, SlotArrays& items,
                SlotView& view);

}  // namespace tyvarel
