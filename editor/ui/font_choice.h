// The screen and print font dialogs of an editor window: fixed-pitch fonts only; the choice
// is written to the settings at once and used by windows created afterwards.
#pragma once

#include "canvas.h"

#include <QFont>

class QWidget;

namespace qv {

class EditWindow;

// Font description of a Qt font and back (character height in pixels when Qt knows it,
// else the point size).
FontDesc FontDescOf(const QFont& font);

// Opens the font dialog on the window's screen font. OK: the window takes the font (new cell
// metrics, caret, repaint) and "EditWindow"/"Font" is written. Returns 1 on OK, 0 on Cancel.
int ChooseScreenFont(EditWindow& window);
// The same for the print font ("EditWindow"/"PrintFont"); no metrics change.
int ChoosePrintFont(EditWindow& window);

} // namespace qv
