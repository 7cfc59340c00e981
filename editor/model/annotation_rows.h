// The computed annotation rows under the alignment (Conservation, Quality, Consensus,
// Occupancy): each row's values computed per column, on demand, from the document's shared
// per-column counts (ColumnStats), with a cache that an edit clears only for the columns
// whose counts it changed.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "blosum62_table.h"
#include "column_stats.h"

namespace qv {

enum class ComputedRow : int { Conservation = 0, Quality, Consensus, Occupancy };
inline constexpr int kComputedRowCount = 4;

// One column's values.
struct ColumnValues {
    // The AMAS property score as Jalview shows it: 0..9 properties kept, 10 all ten ("+"),
    // 11 all ten and one residue only ("*"); -1 when a quarter of the column or more is gaps.
    int conservation = -1;
    // The BLOSUM62 spread before it is scaled against the widest column (see QualityOf).
    double qualitySpread = 0;
    char consensus = '-';         // the most common residue (the first in kBlosumOrder of a tie)
    double consensusPercent = 0;  // its share of all rows, in percent
    int occupancy = 0;            // rows with a residue here
};

// How many rows hold each symbol of kBlosumOrder in one column (0..22; the gaps are the
// rest of the rows).
using ColumnSymbols = std::array<int, kBlosumSize - 1>;

class AnnotationRows {
public:
    // Reads the counts from now on (they must be brought up to date before each call):
    // columns whose counts changed since the last call are recomputed when next asked for.
    // width is the alignment's width, its longest row.
    void Follow(const ColumnStats& counts, int width);

    int Width() const { return width_; }
    int Rows() const { return counts_ ? counts_->Rows() : 0; }
    const ColumnValues& Values(int c);
    // Jalview's quality: (widest spread - the column's spread) x the column's share of
    // residues; QualityMax is the largest of them over every column.
    double QualityOf(int c);
    double QualityMax();

    // A column's counts by symbol: letters by their BLOSUM62 place (J, O and U with X), the
    // other characters that are no gap mark as X.
    static ColumnSymbols SymbolsOf(const ColumnStats& counts, int c);
    // The values from one column's counts, as the published definitions give them.
    static ColumnValues Compute(const ColumnSymbols& counts, int rows);

private:
    const ColumnStats* counts_ = nullptr;
    int width_ = 0;
    int rows_ = -1;  // the rows the cached values were computed over
    std::vector<ColumnValues> values_;
    std::vector<std::uint64_t> countAt_;  // per column: the count values_ was computed from
    std::uint64_t spreadAt_ = 0;          // the count spreadMax_ was found in (0: never)
    double spreadMax_ = 0;
};

}  // namespace qv
