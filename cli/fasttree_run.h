// Runs FastTree (Debian's fasttree) on rows in a private temporary folder: the rows go in under
// short ids, the tree comes back with the rows' own names; the folder goes whatever happens,
// and an interrupt (Ctrl-C, SIGTERM) ends the program and the run.
#pragma once

#include <string>
#include <vector>

#include "phylo_tree.h"

namespace qv::cli {

struct FastTreeRun {
    tree::PhyloTree tree;
    std::string error;  // why there is no tree (empty when there is one)
    int signal = 0;     // the interrupt that ended the run, 0 when none
};

// FastTree is looked up on PATH as "fasttree", else "FastTree".
FastTreeRun RunFastTree(const std::vector<std::string>& names,
                        const std::vector<std::string>& letters);

}  // namespace qv::cli
