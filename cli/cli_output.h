// quiravo-cli's printing and picture commands: the whole alignment into a PDF file or a
// bitmap/metafile picture, drawn by the editor's own layout and painter (in clioutput.so).
#pragma once

#include <string>

#include "cli_commands.h"
#include "host_env.h"
#include "print_layout.h"

namespace qv::cli {

// Prints every sequence of in into the PDF file out with the print font and colour scheme of
// the settings, or the scheme named (as Preferences names it). A QGuiApplication must exist.
int Print(const HostEnv& env, const FileOperand& in, const FileOperand& out,
          const PrintOptions& options, const std::string& scheme = {});

// Saves the picture of every sequence of in as out (.bmp or .wmf) in the editor's screen font
// and colours of the settings. A QGuiApplication must exist.
// A scheme named turns colouring on in it.
int Picture(const HostEnv& env, const FileOperand& in, const FileOperand& out,
            const std::string& scheme = {});

}  // namespace qv::cli
