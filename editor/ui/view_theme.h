// The editor's light or dark look: the colours of canvas, names, ruler and plain cells from
// the desktop's palette and the setting [EditWindow] Theme.
#pragma once

#include "paint_view.h"

#include <QPalette>

#include <string>

namespace qv {

// Theme=light (also when missing: white cells, the palette's text), dark, or auto (dark when
// the palette's window colour is dark).
SystemColours ViewColours(const QPalette& palette, const std::string& settingsPath);

}  // namespace qv
