// Scroll bars that paint their groove and slider from cached images of the style's own drawing.
#pragma once

class QAbstractScrollArea;

namespace qv {

// Gives both scroll bars of area a style that draws them as the application's style does, but
// from two cached images: the bar without its slider, and the slider alone. A key that moves
// the view or grows a row changes a bar's value or range, and the style's drawing of a bar
// (gradients and translucent lines, which Qt splits over its pool threads) costs more than the
// letters the key changed; copying two images gives the same pixels. Without a style of that
// name to stand on (a style sheet, a style from elsewhere) the bars keep the application's.
void UseCachedScrollBars(QAbstractScrollArea& area);

}  // namespace qv
