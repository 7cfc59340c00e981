// quiravo-cli's printing and picture commands: the whole alignment into a PDF file or a
// bitmap/metafile picture, drawn by the editor's own layout and painter (in clioutput.so).
#pragma once

#include <string>

#include "annotation_choice.h"
#include "cli_commands.h"
#include "host_env.h"
#include "print_layout.h"

namespace qv::cli {

// Prints every sequence of in into the PDF file out with the print font and colour scheme of
// the settings. A QGuiApplication must exist.
int Print(const HostEnv& env, const FileOperand& in, const FileOperand& out,
          const PrintOptions& options);

// Saves the picture of every sequence of in as out (.bmp or .wmf) in the editor's screen font
// and colours of the settings. A QGuiApplication must exist.
// The annotation rows chosen are drawn under the alignment.
int Picture(const HostEnv& env, const FileOperand& in, const FileOperand& out,
            const AnnotationChoice& rows = {});

}  // namespace qv::cli
