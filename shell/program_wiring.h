// Puts the program's parts behind the frame's and the editor's commands, as the program runs
// them (the tests of the whole program use the same wiring).
#pragma once

namespace qv {

class FrameWindow;

// Open, add, save, align and the additional functions; the editor's dialogs; printing,
// pictures and the source view; Print Setup; the rebuild of the additional functions'
// shortcut table when Preferences closes with OK.
void WireProgram(FrameWindow& frame);

}  // namespace qv
