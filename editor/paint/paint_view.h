// What the painter needs besides the document: the window's layout, the update area, the
// font and the system colours.
#pragma once

#include "annotation_choice.h"
#include "canvas.h"

#include <string>

namespace qv {

class ConsensusCache;

enum class PaintMode { Screen = 0, WholeBitmap = 1, Visible = 2, WholeMetafile = 3 };

// The platform's colours for ordinary text, the window and the highlight.
struct SystemColours {
    Rgb windowText{0, 0, 0};
    Rgb window{255, 255, 255};
    Rgb highlight{0, 0, 128};
    Rgb highlightText{255, 255, 255};
};

// What the left button started in an editor window (PaintView::nMouseMode).
enum MouseMode : int {
    MouseIdle = 0,
    MouseNameWidth = 1,  // dragging the divider between the names and the letters
    MouseSelect = 3,     // selecting letters
    MouseDragSeq = 4,    // moving a sequence by its name
};

// Pixel offsets of an editor window's layout.
inline constexpr int kMarkColumnWidth = 10;   // left of this a press toggles the row's mark
inline constexpr int kDividerGrip = 4;        // the divider is held up to this far right of it
inline constexpr int kLetterIndent = 5;       // the letters begin this far right of the divider
inline constexpr int kDividerSecondLine = 3;  // the divider's second line, right of its first
inline constexpr int kNameX = 11;             // names begin here, right of the mark column

struct PaintView {
    // Visible cell range (positions and rows, first and last).
    int nFirstPos = 0, nLastPos = 0, nFirstSeq = 0, nLastSeq = 0;
    int nPrevFirstPos = 0, nPrevFirstSeq = 0;
    int nNameWidth = 100;  // the divider's x
    int nCharWidth = 8;    // cell width
    int nLineHeight = 16;  // row height
    int clientWidth = 0, clientHeight = 0;
    CanvasRect rcPaint;  // the area to redraw in mode Screen
    int nMouseMode = MouseIdle;
    int nDragSeq = -1;
    FontDesc font;
    SystemColours sys;
    std::string sRuler;                   // the ruler text last drawn
    ConsensusCache* consensus = nullptr;  // optional: keeps column classes between paints
    bool outlineSelection = false;        // an outline in the text colour around the selection
    AnnotationChoice annotations;         // the rows drawn under the alignment
    bool colourCells = false;             // cells too small for letters: colour only

    int LetterX() const { return nNameWidth + kLetterIndent; }
};

}  // namespace qv
