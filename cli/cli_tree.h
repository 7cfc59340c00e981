// quiravo-cli's tree and distances commands on the in-process tree core.
#pragma once

#include <string>

#include "cli_commands.h"

namespace qv::cli {

// Writes the tree of in's rows to out as Newick (method nj or upgma, distance identity, pam250
// or kimura; empty words take nj and identity).
int Tree(const HostEnv& env, const FileOperand& in, const FileOperand& out,
         const std::string& method, const std::string& distance);
// Prints in's distance matrix in PHYLIP's square form on standard output.
int Distances(const HostEnv& env, const FileOperand& in, const std::string& distance);

}  // namespace qv::cli
