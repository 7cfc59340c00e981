// Ties the leaves of a tree read from a file to the rows of a document by their names.
#pragma once

#include <string>
#include <vector>

#include "phylo_tree.h"

namespace qv::tree {

struct LeafMatch {
    int matched = 0;
    std::vector<std::string> leavesWithoutRow;  // names of leaves that name no row
    std::vector<int> rowsWithoutLeaf;           // rows no leaf names
};

// Sets each leaf's row: the first row of that exact name not taken yet, else the first whose
// name equals the leaf's with '_' read as a blank (Newick's unquoted form of a blank).
LeafMatch MatchLeavesToRows(PhyloTree& tree, const std::vector<std::string>& rowNames);

}  // namespace qv::tree
