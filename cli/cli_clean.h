// quiravo-cli clean: the editor's column and row clean-up on a file, reporting what went.
#pragma once

#include <string>

#include "cli_arguments.h"
#include "cli_commands.h"

namespace qv::cli {

// Reads in, removes (in this order) the rows more than --max-identity percent identical to a
// kept row, the columns whose gap share exceeds --max-gap-fraction and, with --gap-columns,
// the gap-only columns, through the document operations the editor's commands use; prints one
// line per rule with what went and writes out.
int Clean(const HostEnv& env, const FileOperand& in, const FileOperand& out,
          const std::string& type, const CliArguments& args);

}  // namespace qv::cli
