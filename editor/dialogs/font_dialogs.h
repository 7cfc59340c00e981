// The screen and print font dialogs of an editor window: fixed-pitch fonts only; the choice
// is used by the window at once and written to the settings file for windows opened later.
#pragma once

#include "canvas.h"

#include <QFont>

namespace qv {

class EditWindow;

// The font description of a Qt font: family, character height in pixels at `dpi` (a
// point-sized font is converted), bold exactly when the weight is Bold, italic.
FontDesc FontDescFromQFont(const QFont& font, double dpi);
// The Qt font the dialog starts from: the description's font, sized in points at `dpi`.
QFont DialogFontOf(const FontDesc& desc, double dpi);

// 1 when a font was chosen (window updated, "EditWindow"/"Font" or "PrintFont" written).
int ChooseScreenFont(EditWindow& window);
int ChoosePrintFont(EditWindow& window);

} // namespace qv
