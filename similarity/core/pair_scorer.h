// Scores every pair of letter rows (diagonal included) column by column, on all cores.
#pragma once

#include <cstdint>
#include <vector>

#include "score_matrix.h"

namespace qv::sim {

using CodeRow = std::vector<std::int8_t>;

// Fills out (reset to rows.size() in the given mode) with the raw pair sums: shifted PAM250
// values in Abs and Percent mode, identity counts in IdentPercent mode. Positions where
// either code is 0 or below are skipped; rows are compared up to the shorter length.
// Returns false, leaving out empty, when memory runs out.
bool ScorePairs(const std::vector<CodeRow>& rows, ScoreMode mode, ScoreMatrix& out);

// The same sums computed one pair and one position at a time; a reference for tests and
// benchmarks of the fast path.
void ScorePairsPlain(const std::vector<CodeRow>& rows, ScoreMode mode, ScoreMatrix& out);

}  // namespace qv::sim
