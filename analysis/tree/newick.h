// Newick text of a tree: written with branch lengths and quoted names where needed, read with
// quoted names, comments, inner labels and missing lengths.
#pragma once

#include <string>
#include <string_view>

#include "phylo_tree.h"

namespace qv::tree {

// One line ending in ";\n". Lengths are written in the shortest form that reads back to the
// same double; names with blanks or Newick's punctuation are quoted ('' for a quote).
std::string WriteNewick(const PhyloTree& tree);

struct NewickRead {
    PhyloTree tree;
    std::string error;  // empty when the text was read; else what is wrong and where
};

// Reads the first tree of the text. Leaves get no rows (see MatchLeavesToRows).
NewickRead ReadNewick(std::string_view text);

}  // namespace qv::tree
