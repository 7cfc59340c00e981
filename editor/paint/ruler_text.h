// The ruler line: dots at even positions and the numbers of positions that are multiples of 10.
#pragma once

#include <string>

namespace qv {

// One character per column for the 1-based positions first .. last-1 (the text may run a few
// columns past last to finish a number). A number starts in the column of its own position
// and covers the dots there; numbers of 10000 and more are followed by one blank so that the
// next dot again falls on an even position.
std::string RulerText(int first, int last);

}  // namespace qv
