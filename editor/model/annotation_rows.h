// The computed annotation rows under the alignment (Conservation, Quality, Consensus,
// Occupancy): per-column symbol counts kept up to date edit by edit, and each row's values
// computed from them per column, on demand, with a cache that an edit clears only for the
// columns it changed.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "blosum62_table.h"
#include "row_store.h"

namespace qv {

enum class ComputedRow : int { Conservation = 0, Quality, Consensus, Occupancy };
inline constexpr int kComputedRowCount = 4;

// How many rows hold each symbol of kBlosumOrder in every column; a row shorter than a
// column counts as a gap there. Only the residue symbols 0..22 are counted; the gaps are
// the rest of the rows.
class ColumnSymbolCounts {
public:
    using Column = std::array<int, kBlosumSize - 1>;

    void Rebuild(const RowStore& rows);
    // A row's letters changed from before to after.
    void RowChanged(std::string_view before, std::string_view after,
                    std::vector<int>& changedColumns);
    int Rows() const { return rows_; }
    int Width() const { return static_cast<int>(columns_.size()); }
    // Column c (all gaps beyond the width).
    const Column& At(int c) const
    {
        static const Column none{};
        return c >= 0 && c < Width() ? columns_[static_cast<size_t>(c)] : none;
    }
    int Gaps(int c) const;

private:
    void Count(int c, int symbol, int delta);
    std::vector<Column> columns_;
    int rows_ = 0;
};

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

class AnnotationRows {
public:
    // Starts over from every row.
    void Rebuild(const RowStore& rows);
    // A row's letters changed: the counts follow and the columns that changed are recomputed
    // when they are next asked for.
    void RowChanged(std::string_view before, std::string_view after);
    bool Built() const { return built_; }
    void Forget() { built_ = false; }

    int Width() const { return counts_.Width(); }
    int Rows() const { return counts_.Rows(); }
    const ColumnValues& Values(int c);
    // Jalview's quality: (widest spread - the column's spread) x the column's share of
    // residues; QualityMax is the largest of them over every column.
    double QualityOf(int c);
    double QualityMax();

    // The values from one column's counts, as the published definitions give them.
    static ColumnValues Compute(const ColumnSymbolCounts::Column& counts, int rows);

private:
    ColumnSymbolCounts counts_;
    std::vector<ColumnValues> values_;
    std::vector<char> fresh_;  // per column: values_ is up to date
    std::vector<int> changed_;
    double spreadMax_ = 0;
    bool spreadFresh_ = false;
    bool built_ = false;
};

}  // namespace qv
