// Conservation of alignment columns on PAM250 (pam250_table.h): none, similar, identical.
#pragma once

#include <cstdint>
#include <vector>

namespace qv {

class AlignmentDoc;

enum ConsensusClass : std::uint8_t { kConsNone = 0, kConsSimilar = 1, kConsIdentical = 2 };

// Classes of columns from .. to-1 into out[0 .. to-from-1]. Identical: row 0 holds a known
// letter and every row holds exactly that byte. Similar: every row holds a known letter and
// every pair of rows is closer than 17. Columns beyond a row's end read as empty.
void ComputeConsensus(const AlignmentDoc& doc, int from, int to, std::uint8_t* out);

// Consensus classes of columns, kept until the document's letters change (Invalidate).
class ConsensusCache {
public:
    // Classes of columns from .. to-1; computes the ones not yet known.
    const std::uint8_t* Get(const AlignmentDoc& doc, int from, int to);
    void Invalidate()
    {
        known_.clear();
        values_.clear();
    }
    // Only columns from pos on changed (letters inserted or deleted in one row at pos).
    void InvalidateFrom(int pos)
    {
        if (pos < 0)
            pos = 0;
        if (pos < int(known_.size()))
            known_.resize(std::size_t(pos));
        if (pos < int(values_.size()))
            values_.resize(std::size_t(pos));
    }

private:
    std::vector<std::uint8_t> values_;
    std::vector<bool> known_;
};

}  // namespace qv
