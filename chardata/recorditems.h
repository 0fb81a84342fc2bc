// The items of a mode's table record by record, as Unicode text: for the
// learner's record, which names an item by its text and first code.
#pragma once

#include <QString>

#include <vector>

#include "chardata/Unitcomm.h"

namespace tyvarel {

struct RecordItem {
    QString item;     // the character(s)
    QString code;     // the first code, trimmed and upper case, as a slot holds it
    int picture = 0;  // its picture number by the mode's PictureRule; 0: none
};

// Every drawable record of `mode` (index i is record i); empty for the modes
// without a file or a table not loaded.
std::vector<RecordItem> RecordItems(int mode, const DataFiles& files);

// The index of the first record of `items` with that item and first code,
// else the first with that item alone; -1 for none.
int FindRecord(const std::vector<RecordItem>& items, const QString& item, const QString& code);

}  // namespace tyvarel
