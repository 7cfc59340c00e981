// ColumnStats: per alignment column, how many rows hold each residue letter, kept up to date
// by comparing the rows with the ones last counted, so an edit costs only its changed rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "row_store.h"

namespace qv {

// Letters are counted case-insensitively as A..Z; every other character (gaps, '.', '*',
// digits) and every column beyond a row's end counts as a gap, so Gaps(c) + NonGap(c) is
// always Rows(). The non-letters that are not gap marks ('-', '.', ' ', '*') are counted
// too (Others), for readers that take them as unknown residues. Every column carries the
// number of the count that last changed it (ChangedAt), so a reader caching values per
// column recomputes only the columns an edit touched. Counting starts on the first Sync;
// Follow keeps the counts up to date from then on and costs nothing for a document whose
// counts nobody asked for.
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
    // Rows holding a character that is neither a letter nor a gap mark in column.
    int Others(int column) const;
    // The count's number, raised by every Sync that changed some column; ChangedAt(column)
    // is the number of the last one that changed column (0 for a column never counted).
    std::uint64_t Stamp() const { return stamp_; }
    std::uint64_t ChangedAt(int column) const
    {
        return column >= 0 && column < columns_ ? changedAt_[std::size_t(column)] : 0;
    }
    // The letter (upper case) most rows hold in column, the alphabetically first on a tie;
    // '\0' for a column of gaps only.
    char MostCommon(int column) const;
    // Rows holding MostCommon(column), as a fraction of all rows (gaps count); 0 without rows.
    double MostCommonFraction(int column) const;

private:
    // The letters, then the other non-letters, then the gap marks.
    static constexpr int kStride = kLetters + 2;
    void Add(const SeqEntry& e, int sign, int from = 0);
    // A row's letters changed in place from was to now: only the columns that differ.
    void Replace(const SeqEntry& was, const SeqEntry& now);
    void CountAll(const RowStore& rows);
    void Grow(int columns);

    bool started_ = false;
    int rows_ = 0;
    int columns_ = 0;
    std::vector<std::int32_t> counts_;  // kStride numbers per column
    std::vector<std::uint64_t> changedAt_;
    std::uint64_t stamp_ = 0;
    bool touched_ = false;  // the count under way changed some column
    RowStore counted_;      // the rows as last counted (shares their storage)
};

}  // namespace qv
