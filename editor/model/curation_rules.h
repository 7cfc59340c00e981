// The rules of the curation commands on plain rows: gap fractions of columns, pairwise
// identity and which rows are redundant; shared by the editor's commands and quiravo-cli.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Residues (every character but the gap) in a row.
int UngappedLength(std::string_view row);

// Percent identity of two aligned rows over the columns where both hold a residue (letters
// compared without regard to case); 0 when no column holds a residue in both.
double PairIdentity(std::string_view a, std::string_view b);

// Which columns go: with gapOnly the columns that hold a gap in every row, otherwise those
// whose share of gaps exceeds maxGapFraction (0..1). Places past a short row's end count as
// gaps; the rows' longest length gives the columns.
std::vector<int> ColumnsToRemove(const std::vector<std::string_view>& rows, bool gapOnly,
                                 double maxGapFraction);

// How rows are kept among those more than the limit identical to each other.
enum class KeepRow { First, Longest };

// Which rows go (ascending indices): a row goes when it is more than maxIdentity percent
// identical to a row that is kept. With First the rows are judged from the top, so the first
// of two such rows stays; with Longest they are judged from the longest (most residues, ties
// by position), so the longer one stays.
std::vector<int> RedundantRows(const std::vector<std::string_view>& rows, double maxIdentity,
                               KeepRow keep);

}  // namespace qv
