// The clusters a cut across a drawn tree makes: the clades whose branches cross a line at a
// distance from the root, and the rows put in order cluster by cluster.
#pragma once

#include <vector>

#include "phylo_tree.h"

namespace qv::tree {

// The nodes whose clades are the clusters of a cut at `depth` from the root (depths as drawn,
// negative branches counting as 0): every node at or beyond the cut whose parent lies before
// it, and every leaf ending before the cut on its own. In leaf order; the root alone when the
// cut lies at the root or before it.
std::vector<int> CutClusters(const PhyloTree& t, double depth);

// The rows of the clusters one cluster after another: the cluster with the most rows first
// (equal sizes in leaf order), each cluster's rows in leaf order.
std::vector<int> RowsByCluster(const PhyloTree& t, const std::vector<int>& clusters);

}  // namespace qv::tree
