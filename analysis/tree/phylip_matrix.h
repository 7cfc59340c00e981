// A distance matrix as PHYLIP's square format: the number of rows, then one line per row with
// its name and its distances.
#pragma once

#include <string>
#include <vector>

#include "distance_matrix.h"

namespace qv::tree {

struct PhylipText {
    std::string text;
    // Names whose blanks became '_' (PHYLIP ends a name at a blank); the first is named.
    int namesChanged = 0;
    std::string exampleBefore, exampleAfter;
};

// Names are written in full (the relaxed form PHYLIP 3.7, quicktree and Biopython read), padded
// to ten characters; distances with six decimals.
PhylipText PhylipSquare(const DistanceMatrix& d, const std::vector<std::string>& names);

}  // namespace qv::tree
