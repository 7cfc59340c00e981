// Whether the rows to align are protein, DNA or RNA, judged from their letters, so that each
// aligner is told the right sequence type.
#pragma once

#include <string>
#include <vector>

namespace qvalign {

enum class SequenceKind { Protein, Dna, Rna };

// Nucleotides when every letter is a nucleotide code (IUPAC, ambiguity codes included) and at
// least nine in ten letters are A, C, G, T, U or N; RNA when those hold U and no T. Gaps and
// other non-letters are not counted. Anything else, and rows without letters, are protein.
SequenceKind DetectSequenceKind(const std::vector<std::string>& rows);

}  // namespace qvalign
