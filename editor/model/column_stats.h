// ColumnStats: per alignment column, how many rows hold each residue letter, kept up to date
// by comparing the rows with the ones last counted, so an edit costs only its changed rows.
#pragma once

#include <cstdint>
#include <vector>

#include "row_store.h"

namespace qv {

// Letters are counted case-insensitively as A..Z; every other character (gaps, '.', '*',
// digits) and every column beyond a row's end counts as a gap, so Gaps(c) + NonGap(c) is
// always Rows(). Counting starts on the first Sync; Follow keeps the counts up to date from
// then on and costs nothing for a document whose counts nobody asked for.
class ColumnStats {
public:
    static constexpr int kLetters = 26;

    // Counts rows that differ from the rows last counted (every row the first time).
    void Sync(const RowStore& rows);
    // As Sync, once counting has started; otherwise nothing.
    void Follow(const RowStore& rows)
    {
        if (started_)
            Sync(rows);
    }
    bool Started() const { return started_; }

    int Rows() const { return rows_; }
    // Columns that hold at least one letter of some row.
    int Columns() const { return columns_; }
    // Rows holding letter (either case) in column; 0 for other characters and columns.
    int Count(int column, char letter) const;
    int NonGap(int column) const;
    int Gaps(int column) const { return rows_ - NonGap(column); }
    // The letter (upper case) most rows hold in column, the alphabetically first on a tie;
    // '\0' for a column of gaps only.
    char MostCommon(int column) const;
    // Rows holding MostCommon(column), as a fraction of all rows (gaps count); 0 without rows.
    double MostCommonFraction(int column) const;

private:
    static constexpr int kStride = kLetters + 1;  // the letters, then every other character
    void Add(const SeqEntry& e, int sign, int from = 0);
    void CountAll(const RowStore& rows);
    void Grow(int columns);

    bool started_ = false;
    int rows_ = 0;
    int columns_ = 0;
    std::vector<std::int32_t> counts_;  // kStride numbers per column
    RowStore counted_;                  // the rows as last counted (shares their storage)
};

}  // namespace qv
