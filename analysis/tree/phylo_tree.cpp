// The tree's walks and its re-rooting (the tree is taken as unrooted, then hung anew).
#include "phylo_tree.h"

#include <algorithm>
#include <utility>

namespace qv::tree {

namespace {

// Stores a tree in one vector of nodes, walks it with explicit stacks, and hangs it anew from
// another branch. Both re-rooting methods call Unroot first, which joins the two branches of a
// two-child root and leaves the freed node in spare_. HangBetween then turns the parent links into
// a two-way neighbour list, splits one branch with the new root, and rebuilds the links outward
// from there. Nodes refer to each other by index, and re-rooting keeps those indexes.
struct Edge {
    int to;
    double length;
};
using Adjacency = std::vector<std::vector<Edge>>;

void RemoveEdge(Adjacency& adj, int a, int b)
{
    auto& edges = adj[static_cast<std::size_t>(a)];
    edges.erase(
        std::remove_if(edges.begin(), edges.end(), [b](const Edge& e) { return e.to == b; }),
        edges.end());
}

void AddEdge(Adjacency& adj, int a, int b, double length)
{
    adj[static_cast<std::size_t>(a)].push_back({b, length});
    adj[static_cast<std::size_t>(b)].push_back({a, length});
}

double Drawn(double length)
{
    return length > 0 ? length : 0.0;
}

}  // namespace

// The first leaf becomes the root, so a tree of one leaf needs no call to SetRoot; a larger one
// needs it once its inner nodes are attached.
int PhyloTree::AddLeaf(std::string name, int row)
{
    TreeNode n;
    n.name = std::move(name);
    n.row = row;
    nodes_.push_back(std::move(n));
    if (root_ < 0)
        root_ = Size() - 1;
    return Size() - 1;
}

int PhyloTree::AddInner()
{
    // Growing the vector may move every node, so no TreeNode reference may be held across this
    // call or AddLeaf.
    nodes_.emplace_back();
    return Size() - 1;
}

// Only adds links: a former parent would still list the child, so old links have to be cleared
// first.
void PhyloTree::Attach(int parent, int child, double length)
{
    Node(parent).children.push_back(child);
    Node(child).parent = parent;
    Node(child).length = length;
    Node(child).hasLength = true;
}

std::vector<int> PhyloTree::LeavesUnder(int id) const
{
    std::vector<int> leaves;
    if (id < 0)
        return leaves;
    std::vector<int> stack{id};
    while (!stack.empty()) {
        const int at = stack.back();
        stack.pop_back();
        const TreeNode& n = Node(at);
        if (n.IsLeaf())
            leaves.push_back(at);
        // Pushed last to first, so that the first child is popped first and the leaves come out in
        // drawing order.
        for (auto c = n.children.rbegin(); c != n.children.rend(); ++c)
            stack.push_back(*c);
    }
    return leaves;
}

std::vector<int> PhyloTree::RowsUnder(int id) const
{
    std::vector<int> rows;
    for (const int leaf : LeavesUnder(id))
        if (Node(leaf).row >= 0)
            rows.push_back(Node(leaf).row);
    return rows;
}

int PhyloTree::LeafCount() const
{
    return static_cast<int>(
        std::count_if(nodes_.begin(), nodes_.end(), [](const TreeNode& n) { return n.IsLeaf(); }));
}

std::vector<double> PhyloTree::Depths() const
{
    std::vector<double> depth(nodes_.size(), 0.0);
    if (root_ < 0)
        return depth;
    std::vector<int> stack{root_};
    while (!stack.empty()) {
        const int at = stack.back();
        stack.pop_back();
        for (const int c : Node(at).children) {
            // A node's depth is final before its children are reached; nodes that don't hang from
            // the root keep 0.
            depth[static_cast<std::size_t>(c)] =
                depth[static_cast<std::size_t>(at)] + Drawn(Node(c).length);
            stack.push_back(c);
        }
    }
    return depth;
}

void PhyloTree::Unroot()
{
    TreeNode& r = Node(root_);
    if (r.children.size() != 2)
        return;
    const int a = r.children[0], b = r.children[1];
    // b hangs under a for now; the caller hangs the whole tree anew.
    const double joined = Node(a).length + Node(b).length;
    // Branches of 1 and 3 become one of 4 between a and b. The old root is emptied so that it can
    // serve again as a blank node.
    r.children.clear();
    Node(a).parent = -1;
    Attach(a, b, joined);
    root_ = a;
    spare_ = static_cast<int>(&r - nodes_.data());
}

void PhyloTree::HangBetween(int a, int b, double fromA)
{
    Adjacency adj(nodes_.size());
    for (int id = 0; id < Size(); ++id)
        if (Node(id).parent >= 0 && id != spare_)
            AddEdge(adj, id, Node(id).parent, Node(id).length);
    const double whole = [&] {
        for (const Edge& e : adj[static_cast<std::size_t>(a)])
            if (e.to == b)
                return e.length;
        return 0.0;
    }();
    // A two-child root is reused, so the node count stays the same; a root with more children
    // stays on as an inner node and the tree grows by one.
    int r = spare_;
    if (r < 0)
        r = AddInner();
    adj.resize(nodes_.size());
    spare_ = -1;
    RemoveEdge(adj, a, b);
    RemoveEdge(adj, b, a);
    AddEdge(adj, r, a, fromA);
    AddEdge(adj, r, b, whole - fromA);
    // Keep each node's children in their old order where the node keeps its parent side.
    std::vector<std::vector<int>> oldChildren(nodes_.size());
    for (int id = 0; id < Size(); ++id)
        oldChildren[static_cast<std::size_t>(id)] = Node(id).children;
    for (TreeNode& n : nodes_) {
        n.parent = -1;
        n.children.clear();
    }
    std::vector<int> stack{r};
    std::vector<char> seen(nodes_.size(), 0);
    seen[static_cast<std::size_t>(r)] = 1;
    while (!stack.empty()) {
        const int at = stack.back();
        stack.pop_back();
        std::vector<Edge> next = adj[static_cast<std::size_t>(at)];
        const auto& before = oldChildren[static_cast<std::size_t>(at)];
        // A neighbour that was not a child, such as the old parent, gets the position past the end
        // and goes last: children 4 and 7 with parent 2 give 4, 7, 2. Equal positions keep their
        // order, so under the new root a comes before b.
        std::stable_sort(next.begin(), next.end(), [&](const Edge& x, const Edge& y) {
            const auto px = std::find(before.begin(), before.end(), x.to) - before.begin();
            const auto py = std::find(before.begin(), before.end(), y.to) - before.begin();
            return px < py;
        });
        for (const Edge& e : next) {
            if (seen[static_cast<std::size_t>(e.to)])
                continue;
            seen[static_cast<std::size_t>(e.to)] = 1;
            Attach(at, e.to, e.length);
            stack.push_back(e.to);
        }
    }
    root_ = r;
    Node(r).hasLength = false;
    Node(r).length = 0.0;
    Node(r).name.clear();
}

void PhyloTree::RerootAbove(int id)
{
    if (id < 0 || id == root_ || Node(id).parent < 0)
        return;
    const int oldRoot = root_;
    // Found before Unroot takes the old root out: if that root had two children, the neighbour
    // across the joined branch is id's sibling.
    int other = Node(id).parent;
    if (other == oldRoot && Node(oldRoot).children.size() == 2) {
        // Already hung from the branch above id: only the point on it moves to the middle.
        other =
            Node(oldRoot).children[0] == id ? Node(oldRoot).children[1] : Node(oldRoot).children[0];
    }
    Unroot();
    double whole = 0.0;
    // The length is kept by whichever end is the child. With root children 5 and 8 on branches 1
    // and 3, Unroot hangs 8 under 5 with 4, so a call for 5 reads 4 from node 8 and puts the root
    // 2 from each.
    if (Node(id).parent == other)
        whole = Node(id).length;
    else
        whole = Node(other).length;
    HangBetween(id, other, whole / 2);
}

void PhyloTree::RerootAtMidpoint()
{
    if (LeafCount() < 2)
        return;
    Unroot();
    Adjacency adj(nodes_.size());
    for (int id = 0; id < Size(); ++id)
        if (Node(id).parent >= 0 && id != spare_)
            AddEdge(adj, id, Node(id).parent, Drawn(Node(id).length));
    // Farthest node from start (with the way back), over the unrooted tree.
    auto farthest = [&](int start, std::vector<int>& via) {
        std::vector<double> dist(nodes_.size(), -1.0);
        via.assign(nodes_.size(), -1);
        dist[static_cast<std::size_t>(start)] = 0.0;
        std::vector<int> stack{start};
        int best = start;
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            for (const Edge& e : adj[static_cast<std::size_t>(at)]) {
                if (dist[static_cast<std::size_t>(e.to)] >= 0)
                    continue;
                dist[static_cast<std::size_t>(e.to)] =
                    dist[static_cast<std::size_t>(at)] + e.length;
                via[static_cast<std::size_t>(e.to)] = at;
                stack.push_back(e.to);
                if (dist[static_cast<std::size_t>(e.to)] > dist[static_cast<std::size_t>(best)])
                    best = e.to;
            }
        }
        return std::make_pair(best, dist[static_cast<std::size_t>(best)]);
    };
    std::vector<int> via;
    // Without negative lengths, the node farthest from any start is one end of a longest path, and
    // the node farthest from that one is the other end. The second sweep overwrites via, so that
    // it leads from b back to a.
    const int leaf = Leaves().front();
    const int a = farthest(leaf, via).first;
    const auto [b, span] = farthest(a, via);
    // Walk from b toward a until half the span lies behind.
    double walked = 0.0;
    int at = b;
    while (via[static_cast<std::size_t>(at)] >= 0) {
        const int up = via[static_cast<std::size_t>(at)];
        double step = 0.0;
        for (const Edge& e : adj[static_cast<std::size_t>(at)])
            if (e.to == up)
                step = e.length;
        if (walked + step >= span / 2) {
            // HangBetween measures from its first node along the real (signed) length.
            double real = step;
            if (Node(at).parent == up)
                real = Node(at).length;
            else if (Node(up).parent == at)
                real = Node(up).length;
            // With steps of 4 and 6 and a span of 10, the second step is the one that reaches 5: 4
            // lies behind, so the root goes (5 - 4) / 6 of the way along it.
            const double fromAt = step > 0 ? (span / 2 - walked) / step * real : 0.0;
            HangBetween(at, up, fromAt);
            return;
        }
        walked += step;
        at = up;
    }
}

}  // namespace qv::tree
