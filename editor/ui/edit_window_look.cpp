// The editor window's watch on what its cells' colours depend on: a change of scheme,
// colouring, shading, letter colours or the differences view, however it was made, tells
// the window's followers (the overview) that every row looks different.
#include "edit_window.h"

#include <string>

namespace qv {

void EditWindow::NoteColourChange()
{
    const DisplaySwitches& d = doc_->Display();
    std::string key = d.sSchemeName;
    key += '|';
    for (int v : {d.bColouring, d.bViewDiff, d.nShadeThreshold})
        key += std::to_string(v) + ',';
    for (int c : d.aLetterColour)
        key += char('0' + (c & 63));
    if (key == lookKey_)
        return;
    const bool first = lookKey_.empty();
    lookKey_ = std::move(key);
    if (!first)
        emit RowsChanged(0, -1);
}

}  // namespace qv
