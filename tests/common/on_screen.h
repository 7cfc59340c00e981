// What a widget shows on screen: its pixels as they stand in its window's backing store, which
// holds only what the window really painted (a fresh grab would draw the widget anew).
#pragma once

#include <QImage>

class QWidget;

namespace qvtest {

// The widget's area of its window's backing store in device pixels, once pending repaints
// are done.
QImage OnScreen(const QWidget* widget);

}  // namespace qvtest
