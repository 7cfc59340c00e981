// What the painter needs besides the document: the window's layout, the update area, the
// font and the system colours.
#pragma once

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

struct PaintView {
    // Visible cell range (positions and rows, first and last).
    int nFirstPos = 0, nLastPos = 0, nFirstSeq = 0, nLastSeq = 0;
    int nPrevFirstPos = 0, nPrevFirstSeq = 0;
    int nNameWidth = 100;   // the divider's x
    int nCharWidth = 8;     // cell width
    int nLineHeight = 16;   // row height
    int clientWidth = 0, clientHeight = 0;
    CanvasRect rcPaint;     // the area to redraw in mode Screen
    int nMouseMode = 0;     // 4: a sequence is being dragged by its name
    int nDragSeq = -1;
    FontDesc font;
    SystemColours sys;
    std::string sRuler;     // the ruler text last drawn
    ConsensusCache* consensus = nullptr;  // optional: keeps column classes between paints

    int LetterX() const { return nNameWidth + 5; }
};

} // namespace qv
