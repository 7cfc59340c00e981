// A phylogenetic tree: nodes with their parent, children, branch length and, for a leaf, its
// name and the row it stands for; the walks the window and the writers need.
#pragma once

#include <string>
#include <vector>

namespace qv::tree {

struct TreeNode {
    int parent = -1;
    std::vector<int> children;
    double length = 0.0;  // the branch to the parent
    bool hasLength = false;
    std::string name;  // a leaf's name; an inner node's label (a support value) or empty
    int row = -1;      // the row a leaf stands for, -1 when none
    bool IsLeaf() const { return children.empty(); }
};

class PhyloTree {
public:
    int Root() const { return root_; }
    int Size() const { return static_cast<int>(nodes_.size()); }
    const TreeNode& Node(int id) const { return nodes_[static_cast<std::size_t>(id)]; }
    TreeNode& Node(int id) { return nodes_[static_cast<std::size_t>(id)]; }

    int AddLeaf(std::string name, int row);
    int AddInner();
    // Hangs child under parent with a branch of the given length.
    void Attach(int parent, int child, double length);
    void SetRoot(int id) { root_ = id; }
    void SetHasLengths(bool has) { hasLengths_ = has; }
    bool HasLengths() const { return hasLengths_; }

    // The leaves in the order drawn, from the first child down.
    std::vector<int> Leaves() const { return LeavesUnder(root_); }
    std::vector<int> LeavesUnder(int id) const;
    // The rows of the leaves under id, in leaf order (leaves without a row left out).
    std::vector<int> RowsUnder(int id) const;
    // Distance from the root to each node (negative branches count as 0, as they are drawn).
    std::vector<double> Depths() const;
    int LeafCount() const;

    // Makes the node the root's place: the tree is hung anew from the middle of the branch
    // above id (a two-child root), keeping every length.
    void RerootAbove(int id);
    // Re-roots at the middle of the longest leaf-to-leaf path.
    void RerootAtMidpoint();

private:
    // Takes a root of degree two out (its children joined into one branch) before re-rooting.
    void Unroot();
    // Hangs the tree from a new root on the branch between the neighbours a and b, fromA along
    // it from a (the root taken out by Unroot serves as the new one).
    void HangBetween(int a, int b, double fromA);
    std::vector<TreeNode> nodes_;
    int spare_ = -1;  // a node taken out of the tree, reused as the next root
    int root_ = -1;
    bool hasLengths_ = true;
};

}  // namespace qv::tree
