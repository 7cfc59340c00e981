// The table of pair scores of one scope in one mode: raw sums held as a lower triangle,
// shown values derived from them on demand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv::sim {

// How a pair is scored and shown.
enum class ScoreMode { Abs, Percent, IdentPercent };

inline bool IsPercentMode(ScoreMode mode)
{
    return mode != ScoreMode::Abs;
}

class ScoreMatrix {
public:
    ScoreMatrix() = default;
    // Allocates n x n zero scores (lower triangle with diagonal); throws std::bad_alloc.
    void Reset(int n, ScoreMode mode);

    int Size() const { return n_; }
    ScoreMode Mode() const { return mode_; }

    // Raw sum of PAM250 scores (or identity counts) of rows i and j, 0-based, symmetric.
    std::int32_t Raw(int i, int j) const { return tri_[Index(i, j)]; }
    void SetRaw(int i, int j, std::int32_t v) { tri_[Index(i, j)] = v; }
    std::int32_t* RowData(int i) { return tri_.data() + Index(i, 0); }

    // The value shown for a pair: the raw sum in Abs mode; in the percent modes
    // raw x 100 x 2 / (self-score i + self-score j) unless a self-score is 0. The diagonal
    // always keeps the raw self-score.
    double Value(int i, int j) const;

    // Sum of Value over the lower triangle (rows ascending, columns ascending within a row).
    double LowerSum() const;
    // The total shown in the result dialog: LowerSum, divided by n(n-1)/2 in percent modes.
    double Total() const;

private:
    static std::size_t Index(int i, int j)
    {
        if (j > i)
            std::swap(i, j);
        return static_cast<std::size_t>(i) * (static_cast<std::size_t>(i) + 1) / 2 +
               static_cast<std::size_t>(j);
    }

    int n_ = 0;
    ScoreMode mode_ = ScoreMode::Abs;
    std::vector<std::int32_t> tri_;
};

}  // namespace qv::sim
