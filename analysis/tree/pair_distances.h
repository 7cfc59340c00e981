// Distances between every pair of aligned rows: percent identity, PAM250 and Kimura's protein
// distance, computed on every core with a progress callback that can cancel.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "distance_matrix.h"

namespace qv::tree {

enum class DistanceKind { Identity, Pam250, Kimura };

// "identity", "pam250" or "kimura"; nothing for another word.
std::optional<DistanceKind> DistanceKindNamed(std::string_view word);
const char* DistanceKindName(DistanceKind kind);

// The Kimura distance of a share p of differing residues, -ln(1 - p - 0.2 p^2), capped at
// kKimuraCeiling where the formula has no finite value (p above about 0.854).
inline constexpr double kKimuraCeiling = 10.0;
double KimuraDistance(double p);

// Told how many of the pairs are done; returns false to cancel.
using PairProgress = std::function<bool(long long done, long long total)>;

struct DistanceRequest {
    DistanceKind kind = DistanceKind::Identity;
    // The columns to compare (non-zero: compared); empty means every column.
    std::vector<char> columns;
    // Worker threads; 0 means every core.
    int threads = 0;
    // Called on the calling thread about every 50 ms while the workers run.
    PairProgress progress;
};

struct DistanceResult {
    bool cancelled = false;
    DistanceMatrix matrix;
    // Pairs without a single column where both rows hold a residue; they get the
    // distance of completely different rows. The first such pair is named.
    long long pairsWithoutOverlap = 0;
    int exampleA = -1, exampleB = -1;
};

// rows: the letters of each row, gaps included (rows may differ in length; a missing column
// counts as a gap).
DistanceResult ComputeDistances(const std::vector<std::string_view>& rows,
                                const DistanceRequest& request);

}  // namespace qv::tree
