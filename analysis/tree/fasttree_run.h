// Runs FastTree (Debian's fasttree) on rows in a private temporary folder: the rows go in under
// short ids, the tree comes back with the rows' own names; the folder goes whatever happens.
// A command-line run passes an interrupt (Ctrl-C, SIGTERM) on to the program; a window's run
// polls a callback that can cancel.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "phylo_tree.h"

namespace qv::tree {

struct FastTreeRun {
    tree::PhyloTree tree;
    std::string error;  // why there is no tree (empty when there is one)
    int signal = 0;     // the interrupt that ended the run, 0 when none
    bool cancelled = false;
};

struct FastTreeOptions {
    // Interrupts reaching the process during the run end the program and the run (the
    // command line's way); a window leaves the process's handlers alone.
    bool passInterrupts = true;
    // Asked about every 20 ms while the program runs; false ends it (the run is cancelled).
    std::function<bool()> keepGoing;
};

// The FastTree program found on PATH: "fasttree" (Debian's name), else "FastTree"; empty when
// neither is there.
std::string FastTreeProgram();

FastTreeRun RunFastTree(const std::vector<std::string>& names,
                        const std::vector<std::string>& letters,
                        const FastTreeOptions& options = {});

}  // namespace qv::tree
