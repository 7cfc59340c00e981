// Trees from a distance matrix: neighbour joining (Saitou and Nei 1987) and UPGMA.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "distance_matrix.h"
#include "phylo_tree.h"

namespace qv::tree {

// Told how many of the joins are done; returns false to cancel.
using JoinProgress = std::function<bool(int done, int total)>;

// The leaves are named names[i] and stand for row i. Without a tree (cancelled) the result
// has no root. The matrix is taken over as working space.
// threads: how many share the joins of a large tree (0: every core); the tree is the same
// whatever the number.
PhyloTree NeighbourJoining(DistanceMatrix d, const std::vector<std::string>& names,
                           const JoinProgress& progress = {}, int threads = 0);
PhyloTree Upgma(DistanceMatrix d, const std::vector<std::string>& names,
                const JoinProgress& progress = {});

}  // namespace qv::tree
