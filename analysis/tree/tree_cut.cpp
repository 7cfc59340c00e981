// Clusters of a cut across the tree, found by one walk from the root.
#include "tree_cut.h"

#include <algorithm>

namespace qv::tree {

// Walks down from the root and stops at a leaf or at the first node at or beyond the cut, so the
// clusters never overlap and together hold every leaf below the root. Children are pushed in
// reverse to keep leaf order. RowsByCluster then turns such a list of nodes into rows, larger
// clusters first.
std::vector<int> CutClusters(const PhyloTree& t, double depth)
{
    std::vector<int> clusters;
    if (t.Root() < 0)
        return clusters;
    const std::vector<double> depths = t.Depths();
    std::vector<int> stack{t.Root()};
    while (!stack.empty()) {
        const int at = stack.back();
        stack.pop_back();
        const TreeNode& n = t.Node(at);
        if (n.IsLeaf() || depths[static_cast<std::size_t>(at)] >= depth) {
            clusters.push_back(at);
            continue;
        }
        for (auto c = n.children.rbegin(); c != n.children.rend(); ++c)
            stack.push_back(*c);
    }
    return clusters;
}

std::vector<int> RowsByCluster(const PhyloTree& t, const std::vector<int>& clusters)
{
    std::vector<std::vector<int>> rows;
    for (const int c : clusters)
        rows.push_back(t.RowsUnder(c));
    std::vector<std::size_t> order(rows.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Sorts indexes and leaves the row lists in place; clusters of 2, 5 and 2 rows come out as 1,
    // 0, 2.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return rows[a].size() > rows[b].size(); });
    std::vector<int> all;
    for (const std::size_t i : order)
        all.insert(all.end(), rows[i].begin(), rows[i].end());
    return all;
}

}  // namespace qv::tree
