// Shown values and totals of a table of pair scores.
#include "score_matrix.h"

namespace qv::sim {

void ScoreMatrix::Reset(int n, ScoreMode mode)
{
    // The old table is dropped before the new one is allocated, and the size stays 0 until that
    // succeeds, so an exception leaves an empty matrix.
    tri_.clear();
    tri_.shrink_to_fit();
    n_ = 0;
    const std::size_t count = static_cast<std::size_t>(n) * (static_cast<std::size_t>(n) + 1) / 2;
    tri_.assign(count, 0);
    n_ = n;
    mode_ = mode;
}

double ScoreMatrix::Value(int i, int j) const
{
    const double raw = Raw(i, j);
    if (i == j || mode_ == ScoreMode::Abs)
        return raw;
    const double self_i = Raw(i, i);
    const double self_j = Raw(j, j);
    // Avoids dividing by zero for a row with no scored residue.
    if (self_i == 0 || self_j == 0)
        return raw;
    // Raw 30 with self-scores 40 and 60 gives 30 x 200 / 100 = 60.
    return raw * 100 * 2 / (self_i + self_j);
}

double ScoreMatrix::LowerSum() const
{
    double sum = 0;
    for (int i = 1; i < n_; ++i)
        for (int j = 0; j < i; ++j)
            sum += Value(i, j);
    return sum;
}

double ScoreMatrix::Total() const
{
    const double sum = LowerSum();
    // One row has no pairs, so the mean is taken only from two rows up; three rows divide by 3.
    if (IsPercentMode(mode_) && n_ > 1)
        return sum / (n_ * (n_ - 1.0) / 2.0);
    return sum;
}

}  // namespace qv::sim
