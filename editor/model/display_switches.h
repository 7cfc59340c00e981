// DisplaySwitches: how a document is shown and which edits it allows, from the settings.
#pragma once

#include <string>

namespace qv {

constexpr int kLetterClassCount = 20;  // letters with a colour of their own

struct DisplaySwitches {
    int bColouring = 0, bViewDiff = 0, bOnlyUpper = 0, bDeleteEnable = 0, bInsertEnable = 0,
        bAddGaps = 0, bShowConsensus = 0;
    int aLetterColour[kLetterClassCount] = {};  // colour number (0-9) of each letter class
    std::string sSchemeName;
    // Conservation shading: residues are coloured only in columns whose most common residue
    // is held by more than this percentage of the rows (0: every column).
    int nShadeThreshold = 0;
};

}  // namespace qv
