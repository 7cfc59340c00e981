// The screen and print font commands of an editor window as dialog hooks: fixed-pitch fonts
// only; the choice is used by the window at once and written to the settings file for
// windows opened later.
#pragma once

#include "font_choice.h"

namespace qv {

class EditWindow;

// 1 when a font was chosen (window updated, "EditWindow"/"Font" or "PrintFont" written).
int RunScreenFontDialog(EditWindow& window);
int RunPrintFontDialog(EditWindow& window);

}  // namespace qv
