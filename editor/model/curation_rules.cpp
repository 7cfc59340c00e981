// Gap fractions, pairwise identity and the redundancy rule on plain rows.
#include "curation_rules.h"

#include <algorithm>
#include <cctype>
#include <numeric>

#include "letters.h"

namespace qv {

// Works on aligned rows passed as plain views and returns lengths, percentages or index lists,
// changing no row itself. One gap test, IsGap, serves the length, identity and column rules alike.
// RedundantRows builds on the other two row measures: UngappedLength can set the order of judging,
// and PairIdentity compares each row with those kept so far.
int UngappedLength(std::string_view row)
{
    return static_cast<int>(
        std::count_if(row.begin(), row.end(), [](char c) { return !IsGap(c); }));
}

double PairIdentity(std::string_view a, std::string_view b)
{
    // Columns past the shorter row's end are never compared. With three columns holding residues
    // in both rows and two of them matching, the result is 66.7.
    const size_t n = std::min(a.size(), b.size());
    int shared = 0, same = 0;
    for (size_t i = 0; i < n; ++i) {
        if (IsGap(a[i]) || IsGap(b[i]))
            continue;
        ++shared;
        if (std::toupper(static_cast<unsigned char>(a[i])) ==
            std::toupper(static_cast<unsigned char>(b[i])))
            ++same;
    }
    return shared ? 100.0 * same / shared : 0.0;
}

std::vector<int> ColumnsToRemove(const std::vector<std::string_view>& rows, bool gapOnly,
                                 double maxGapFraction)
{
    std::vector<int> out;
    if (rows.empty())
        return out;
    size_t width = 0;
    for (std::string_view r : rows)
        width = std::max(width, r.size());
    std::vector<int> gaps(width, 0);
    for (std::string_view r : rows)
        for (size_t c = 0; c < width; ++c)
            if (c >= r.size() || IsGap(r[c]))
                ++gaps[c];
    const double n = static_cast<double>(rows.size());
    for (size_t c = 0; c < width; ++c) {
        // The limit itself is allowed: 2 gaps in 4 rows give 0.5, which stays at a maxGapFraction
        // of 0.5.
        const bool goes =
            gapOnly ? gaps[c] == static_cast<int>(rows.size()) : gaps[c] / n > maxGapFraction;
        if (goes)
            out.push_back(static_cast<int>(c));
    }
    return out;
}

std::vector<int> RedundantRows(const std::vector<std::string_view>& rows, double maxIdentity,
                               KeepRow keep)
{
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    if (keep == KeepRow::Longest) {
        std::vector<int> length(rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            length[i] = UngappedLength(rows[i]);
        // A stable sort leaves rows of equal length in their original order.
        std::stable_sort(order.begin(), order.end(),
                         [&](int x, int y) { return length[x] > length[y]; });
    }
    std::vector<int> kept, gone;
    for (int r : order) {
        // Only kept rows are compared, so a row that resembles nothing but a removed row stays.
        const bool redundant = std::any_of(kept.begin(), kept.end(), [&](int k) {
            return PairIdentity(rows[r], rows[k]) > maxIdentity;
        });
        (redundant ? gone : kept).push_back(r);
    }
    // Judging by length can collect the indices out of order.
    std::sort(gone.begin(), gone.end());
    return gone;
}

}  // namespace qv
