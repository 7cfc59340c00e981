// The screen and print font dialogs of an editor window: fixed-pitch fonts only; the choice
// is written to the settings at once and used by windows created afterwards. The source
// view uses the same fixed-pitch dialog for its own fonts.
#pragma once

#include "canvas.h"

#include <QFont>
#include <QString>

class QWidget;

namespace qv {

class EditWindow;

// The font description of a Qt font: family, character height in pixels at `dpi` (a
// point-sized font is converted), bold exactly when the weight is Bold, italic.
FontDesc FontDescFromQFont(const QFont& font, double dpi);
// The Qt font the dialog starts from: the description's font, sized in points at `dpi`,
// with the family's style that matches its weight and slant.
QFont DialogFontOf(const FontDesc& desc, double dpi);

// The platform's font dialog offering fixed-pitch families only, opened on `current`; true
// with `chosen` set on OK.
bool RunFixedPitchFontDialog(QWidget* owner, const FontDesc& current, const QString& title,
                             FontDesc& chosen);

// Opens the font dialog on the window's screen font. OK: the window takes the font (new cell
// metrics, caret, layout, repaint) and "EditWindow"/"Font" is written. 1 on OK, 0 on Cancel.
int ChooseScreenFont(EditWindow& window);
// The same for the print font ("EditWindow"/"PrintFont"); no metrics change.
int ChoosePrintFont(EditWindow& window);

}  // namespace qv
