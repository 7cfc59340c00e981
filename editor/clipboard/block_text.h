// The clipboard text of a selected block: one line per row, each ended by CR LF, the letters
// and gaps exactly as stored (a row that ends early gives a shorter or empty line).
#pragma once

#include <string>

namespace qv {

class AlignmentDoc;

// Empty when the document has no selection.
std::string BlockText(const AlignmentDoc& doc);

}  // namespace qv
