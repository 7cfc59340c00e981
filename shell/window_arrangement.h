// Closing and cascading the document windows of the frame's MDI area.
#pragma once

class QMainWindow;
class QSize;
class QWidget;
class QMdiArea;
class QMdiSubWindow;

namespace qv {

// Gives the frame Ctrl+F4, whichever of its widgets has the focus, to close the active
// document window (through its own close question). Each window's system menu loses its
// platform Close keys, which would otherwise own the same key twice and leave it dead.
// Nothing is added when the accelerator table already binds Ctrl+F4.
void InstallCloseWindowKey(QMainWindow& frame, QMdiArea& area);
void DropSystemMenuCloseKeys(QMdiSubWindow& sub);

// Cascades the visible, not minimised windows: each keeps four fifths of the area and is
// offset by one title bar from the one before; the row of offsets starts again at the top
// left when the next window would leave the area. The active window ends on top.
void CascadeWindows(QMdiArea& area);

}  // namespace qv

namespace qv {

// The frame's first size: wanted, made smaller where the screen's available area (less room
// for the window manager's title bar and borders) would not hold it, as at large scale factors.
QSize FirstFrameSize(const QWidget& frame, QSize wanted);

}  // namespace qv
