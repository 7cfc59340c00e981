// SeqEntry: one row of an alignment (letters, name and the numbers that travel with it).
#pragma once

#include "annotations.h"
#include "seq_text.h"

namespace qv {

struct SeqEntry {
    SeqText sLetters;  // letters and gaps, one per column
    SeqText sName;     // name shown in the name column
    int nNumber = 0;   // ordinal on entering the document
    int bMarked = 0;   // 1 when marked for group operation
    int nOrigin = -1;  // row held when group mode was last switched on; -1 when added since
    RowAnnotationsPtr annotations;  // the row's annotation lines from its file, or null
};

}  // namespace qv
