// The editor's zoom commands: a step in or out, or back to the font's size.
#pragma once

namespace qv {

class EditWindow;

// step -1 zooms in (larger cells), 1 out, 0 back to the font's cell; 0 when nothing changed.
int ZoomStep(EditWindow& window, int step);

}  // namespace qv
