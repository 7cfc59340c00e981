// Turns the editor's rows into aligner input and the aligner's output back into rows: gaps
// are stripped on the way out, and the aligned gap pattern is filled with the original
// letters on the way back, in the original order.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qvalign {

class AlignmentRows {
public:
    explicit AlignmentRows(std::vector<std::string> rows);

    // Rows that hold at least one residue; only these go to the aligner.
    int ResidueRowCount() const;

    // Aligner input: one FASTA record per row with residues, named by its row index, its
    // letters upper-cased and anything that is not a letter sent as X.
    std::string InputFasta() const;

    // Reads the aligner's aligned FASTA. Returns the full result in the original order, rows
    // without residues as gaps of the alignment's width; nothing with error set when the
    // output is not an alignment of exactly the rows sent.
    std::optional<std::vector<std::string>> FromAlignedFasta(const std::string& text,
                                                             std::string& error) const;

    // The result when no aligner is needed (fewer than two rows with residues): the one
    // row's residues and every other row as gaps of that width (or of the widest input row
    // when no row has residues).
    std::vector<std::string> WithoutAligner() const;

private:
    std::vector<std::string> rows_;      // as given
    std::vector<std::string> residues_;  // the same rows without gaps
};

}  // namespace qvalign
