// Histograms of row lengths and content ends with lazily lowered maxima.
#include "length_stats.h"

namespace qv {

// Keeps two histograms in step, indexed by value, with a remembered maximum for each. Adding
// raises the maximum at once; removing may leave it too high, and Top walks it down when it is
// next asked for. Remove must be given the same values as the matching Add, or the counts drift.
void LengthStats::Clear()
{
    lengths_.clear();
    ends_.clear();
    maxLen_ = maxEnd_ = 0;
}

void LengthStats::Bump(std::vector<int>& h, int& top, int v, int d)
{
    if (v < 0)
        v = 0;
    if (static_cast<int>(h.size()) <= v)
        h.resize(static_cast<size_t>(v) + 1024, 0);
    h[static_cast<size_t>(v)] += d;
    if (d > 0 && v > top)
        top = v;
}

int LengthStats::Top(const std::vector<int>& h, int& top)
{
    // An empty histogram makes top -1, which is returned as 0; a later Add still raises it.
    if (top >= static_cast<int>(h.size()))
        top = static_cast<int>(h.size()) - 1;
    while (top > 0 && h[static_cast<size_t>(top)] == 0)
        --top;
    return top < 0 ? 0 : top;
}

void LengthStats::Add(int length, int contentEnd)
{
    Bump(lengths_, maxLen_, length, +1);
    Bump(ends_, maxEnd_, contentEnd, +1);
}

void LengthStats::Remove(int length, int contentEnd)
{
    Bump(lengths_, maxLen_, length, -1);
    Bump(ends_, maxEnd_, contentEnd, -1);
}

int LengthStats::MaxLength() const
{
    return Top(lengths_, maxLen_);
}
int LengthStats::MaxContentEnd() const
{
    return Top(ends_, maxEnd_);
}

int LengthStats::CountOfLength(int length) const
{
    if (length < 0 || length >= static_cast<int>(lengths_.size()))
        return 0;
    return lengths_[static_cast<size_t>(length)];
}

}  // namespace qv
