// Which annotation rows a view shows under the alignment.
#pragma once

namespace qv {

inline constexpr int kComputedRowKinds = 4;  // Conservation, Quality, Consensus, Occupancy

struct AnnotationChoice {
    bool computed[kComputedRowKinds] = {};
    bool fileLines = false;      // the alignment's column lines from its file (#=GC)
    bool sequenceLines = false;  // each row's per-residue lines from its file (#=GR), under it
    bool Any() const
    {
        for (bool c : computed)
            if (c)
                return true;
        return fileLines || sequenceLines;
    }
};

}  // namespace qv
