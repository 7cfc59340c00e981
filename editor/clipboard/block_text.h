// The clipboard text of a selected block: one line per row, each ended by CR LF, the letters
// and gaps exactly as stored (a row that ends early gives a shorter or empty line).
#pragma once

#include <string>

namespace qv {

class AlignmentDoc;

// Empty when the document has no selection.
std::string BlockText(const AlignmentDoc& doc);

// The selected block as FASTA: for each selected row ">" and its name, then its letters in the
// block in lines of 60, rows that end early padded with gaps to the block's width so the text
// reads as an alignment; LF line ends. Empty without a selected block.
std::string BlockFasta(const AlignmentDoc& doc);

}  // namespace qv
