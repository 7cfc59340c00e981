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
// the settings, or the scheme named (as Preferences names it). A QGuiApplication must exist.
int Print(const HostEnv& env, const FileOperand& in, const FileOperand& out,
          const PrintOptions& options, const std::string& scheme = {});

// Saves the picture of every sequence of in as out (.bmp or .wmf) in the editor's screen font
// and colours of the settings. A QGuiApplication must exist.
// A scheme named turns colouring on in it; the annotation rows chosen are drawn under the
// alignment.
int Picture(const HostEnv& env, const FileOperand& in, const FileOperand& out,
            const std::string& scheme = {}, const AnnotationChoice& rows = {});

// What a figure (.svg, .pdf, .png) holds: rows and columns from 1, both included (0 and 0:
// all), columns per block (0: one line), the PNG resolution (0: 96) and the font
// ("FAMILY" or "FAMILY,SIZE"; empty: the screen font of the settings).
struct FigureRequest {
    int wrap = 0;
    int firstRow = 0, lastRow = 0, firstColumn = 0, lastColumn = 0;
    int dpi = 0;
    std::string font;
};
// Saves the figure of in as out; a range outside the document fails with a message.
int Figure(const HostEnv& env, const FileOperand& in, const FileOperand& out,
           const FigureRequest& request, const std::string& scheme = {},
           const AnnotationChoice& rows = {});

}  // namespace qv::cli
