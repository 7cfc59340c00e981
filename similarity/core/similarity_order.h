// Ordering sequences by their similarity to one start sequence.
#pragma once

#include <vector>

#include "score_matrix.h"

namespace qv::sim {

// The lower-numbered sequence of the most similar pair: the first pair, scanning rows and
// then columns ascending, whose shown value is the largest of the lower triangle (0-based).
int AutoStartSequence(const ScoreMatrix& s);

// The start sequence, then every other one by decreasing shown similarity to it; ties go to
// the lower position.
std::vector<int> SimilarityOrder(const ScoreMatrix& s, int start);

}  // namespace qv::sim
