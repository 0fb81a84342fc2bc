// Practice items of the five Chinese modes and the draw of an item into a slot.
//
// Record layouts (bytes counted from 0; unread bytes are spaces in our files):
//   py.dat   16: [0,8) pinyin         [12,14) character
//   wbzg.dat  5: [0,2) radical        [2,3) key letter
//   wb1.dat   5: [0,2) character      [2,3) key letter
//   wb2.dat  14: [0,2) character      [2,4) code        [8,12) picture number
//   wb.dat   28: [0,16) four codes of 4 bytes           [24,26) character
// Codes are trimmed and upper-cased; characters are taken as they are.
#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>

#include "chardata/Unitcomm.h"
#include "chardata/slotview.h"
#include "platform/randomdraw.h"

namespace tyvarel {

struct kytcharsetpy {
    QByteArray code;   // pinyin, upper case
    QByteArray hanzi;  // one GBK character
};

struct kytcharsetzg {
    QByteArray code;   // the radical's key letter, upper case
    QByteArray hanzi;  // the radical
};

struct kytcharset1 {
    QByteArray code;  // one upper-case letter
    QByteArray hanzi;
};

struct kytcharset2 {
    QByteArray code;  // two upper-case letters
    QByteArray hanzi;
    std::int32_t picno = 0;  // 0 when the record's picture field is no number
};

struct kytcharset {
    std::array<QByteArray, 5> codes;  // codes[1]..codes[4]; an empty code never matches
    QByteArray hanzi;
    std::uint16_t hintcycle = 0;  // which code the next hint shows, 1..4
    std::int32_t picno = 0;       // record index + 1
};

// One array per mode, indexed by slot 1..4 (index 0 unused). They start out
// empty and live for the whole program.
struct SlotArrays {
    std::array<kytcharsetpy, 5> pyslots;
    std::array<kytcharsetzg, 5> wbzgslots;
    std::array<kytcharset1, 5> wb1slots;
    std::array<kytcharset2, 5> wb2slots;
    std::array<kytcharset, 5> wbslots;

    // The character shown for slot `slot` of `mode` (3..7); empty otherwise.
    QByteArray hanzi(int mode, int slot) const;
};

// Record count of a mode's table (3..7); 0 for other modes.
int RecordCount(const DataFiles& files, int mode);

// Draws a random record of `mode`'s table (3..7) into `slot` (1..4), reseeding
// through `random`, and shows the new character in `view`. Does nothing for
// other modes or slots.
void FillSlot(int mode, int slot, const DataFiles& files, SlotArrays& items, RandomDraw& random,
              SlotView& view);

// The same with the record index given: the fields of record `index`.
void FillSlotAt(int mode, int slot, int index, const DataFiles& files, SlotArrays& items,
                SlotView& view);

}  // namespace tyvarel
