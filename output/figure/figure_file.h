// Figures of an alignment as SVG, PDF and PNG files: letters as text on the cell grid in the
// vector formats, pixels at a chosen resolution in PNG. A QGuiApplication must exist.
#pragma once

#include "canvas.h"
#include "figure_layout.h"

#include <string>

namespace qv {

class AlignmentDoc;

enum class FigureType { None, Svg, Pdf, Png };
// By the path's extension (.svg, .pdf, .png, either case).
FigureType FigureTypeOf(const std::string& path);

struct FigureFileOptions {
    FigureOptions figure;
    int dpi = 96;   // PNG only: the picture's resolution; 96 draws one pixel per device unit
    FontDesc font;  // the letters' font (the editor's screen font by default)
    AnnotationChoice annotations;  // the rows drawn under each block's rows
};

// Largest PNG in pixels: a bigger figure is refused rather than allocated.
inline constexpr long long kMaxFigurePixels = 400'000'000;

// Writes the figure to path through a temporary file in its folder, which replaces path
// only when complete. Returns true, or false with the reason in error.
bool SaveFigure(const AlignmentDoc& doc, const std::string& path, const FigureFileOptions& options,
                std::string& error);

}  // namespace qv
