// Sorting the rows by name, by residue count or by identity to the cursor's row.
#include <algorithm>
#include <cctype>
#include <numeric>
#include <string>
#include <vector>

#include "alignment_doc.h"

namespace qv {

namespace {

// Sorts a list of row indices rather than the rows: SortRows orders it by keys computed beforehand
// and rebuilds the store in that order only if something moved. The sorts are stable, so rows with
// equal keys keep their order. Folded supplies the name key that ignores case.
std::string Folded(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

int AlignmentDoc::SortRows(RowOrder order)
{
    const EditEnd end(*this, EndGaps::Keep);
    const int n = groupMode_ ? std::min(groupCount_, nSeqCount()) : nSeqCount();
    if (n < 2)
        return 0;
    std::vector<int> from(static_cast<size_t>(n));
    std::iota(from.begin(), from.end(), 0);
    const int current = std::clamp(nCurSeq_, 0, nSeqCount() - 1);
    switch (order) {
    case RowOrder::Name: {
        std::vector<std::string> names, folded;
        for (int r = 0; r < n; ++r) {
            names.push_back(rows_[r].sName.str());
            folded.push_back(Folded(names.back()));
        }
        std::stable_sort(from.begin(), from.end(), [&](int a, int b) {
            if (folded[a] != folded[b])
                return folded[a] < folded[b];
            // Names that differ only in case are ordered by their raw characters, so "ABC" comes
            // before "abc".
            return names[a] < names[b];
        });
        break;
    }
    case RowOrder::UngappedLength: {
        std::vector<int> length;
        for (int r = 0; r < n; ++r)
            length.push_back(UngappedLength(rows_[r].sLetters.str()));
        std::stable_sort(from.begin(), from.end(),
                         [&](int a, int b) { return length[a] > length[b]; });
        break;
    }
    case RowOrder::IdentityToCurrent: {
        if (current >= n)
            return 0;  // in group mode the cursor's row must be one of the group
        const std::string ref = rows_[current].sLetters.str();
        std::vector<double> identity;
        // 101 exceeds any percentage, so the cursor's row leads even when another row matches it
        // fully.
        for (int r = 0; r < n; ++r)
            identity.push_back(r == current ? 101.0 : PairIdentity(ref, rows_[r].sLetters.str()));
        std::stable_sort(from.begin(), from.end(),
                         [&](int a, int b) { return identity[a] > identity[b]; });
        break;
    }
    }
    bool moved = false;
    for (int i = 0; i < n && !moved; ++i)
        moved = from[static_cast<size_t>(i)] != i;
    if (!moved)
        return 0;
    TakeUndoSnapshot();
    // Rows below the group keep their places. They must be in the list before the cursor's row is
    // looked up, since in group mode the cursor may be on one of them.
    for (int r = n; r < nSeqCount(); ++r)
        from.push_back(r);
    RowStore sorted;
    for (int r : from)
        sorted.PushBack(rows_[r]);
    rows_ = std::move(sorted);
    // The cursor follows its row: with from = {2, 0, 1} and current = 0, it lands on row 1.
    const auto at = std::find(from.begin(), from.end(), current);
    nCurSeq_ = static_cast<int>(at - from.begin());
    obs_->InvalidateAll();
    return 1;
}

}  // namespace qv
