// Row operations a tree of the document asks for: its leaf order, its clades as marks. Rows
// are named by nNumber, which stays with a row through moves, renames and edits.
#include <algorithm>
#include <unordered_map>

#include "alignment_doc.h"

namespace qv {

namespace {

// Each listed number's place in the list.
std::unordered_map<int, int> PlacesOf(const std::vector<int>& numbers)
{
    std::unordered_map<int, int> place;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        place.emplace(numbers[i], static_cast<int>(i));
    return place;
}

}  // namespace

int AlignmentDoc::SortRowsByNumbers(const std::vector<int>& numbers)
{
    const int n = nSeqCount();
    if (n < 2)
        return 0;
    const auto place = PlacesOf(numbers);
    std::vector<int> from(static_cast<std::size_t>(n));
    for (int r = 0; r < n; ++r)
        from[static_cast<std::size_t>(r)] = r;
    const auto rank = [&](int r) {
        const auto it = place.find(rows_[r].nNumber);
        return it == place.end() ? static_cast<int>(numbers.size()) : it->second;
    };
    std::stable_sort(from.begin(), from.end(), [&](int a, int b) {
        if (groupMode_ && (rows_[a].bMarked != 0) != (rows_[b].bMarked != 0))
            return rows_[a].bMarked != 0;
        return rank(a) < rank(b);
    });
    bool same = true;
    for (int r = 0; r < n && same; ++r)
        same = from[static_cast<std::size_t>(r)] == r;
    if (same)
        return 0;
    TakeUndoSnapshot();
    ReorderRows(from);
    return 1;
}

int AlignmentDoc::MarkOnlyNumbers(const std::vector<int>& numbers)
{
    if (groupMode_ || !HasRows())
        return 0;
    const auto place = PlacesOf(numbers);
    for (int r = 0; r < nSeqCount(); ++r)
        SetMarked(r, place.count(rows_[r].nNumber) != 0);
    obs_->SetButton(kCmdGroup, markedCount_ > 0 ? ButtonState::Enabled : ButtonState::Disabled);
    obs_->InvalidateAll();
    return 1;
}

}  // namespace qv
