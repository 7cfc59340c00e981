// Neighbour joining and UPGMA on the lower triangle, in place. The clusters still to join are
// kept as a list of matrix rows in rising order: a join puts the new cluster in the lower of
// the two rows and drops the higher one, so every scan reads rows of the triangle from left
// to right and equal minima are resolved the same way on every run (the first pair in the
// order of the scan).
#include "tree_builders.h"

#include <algorithm>
#include <limits>
#include <thread>

#include "worker_team.h"

namespace qv::tree {

namespace {

// From this many rows on, neighbour joining shares its sweeps among the cores.
constexpr int kSharedFrom = 256;

PhyloTree LeavesFor(const std::vector<std::string>& names, std::vector<int>& nodeOfRow)
{
    PhyloTree t;
    nodeOfRow.resize(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        nodeOfRow[i] = t.AddLeaf(names[i], static_cast<int>(i));
    return t;
}

// Removes position p from the list of live rows.
void Drop(std::vector<int>& live, std::size_t p)
{
    live.erase(live.begin() + static_cast<std::ptrdiff_t>(p));
}

}  // namespace

PhyloTree NeighbourJoining(DistanceMatrix d, const std::vector<std::string>& names,
                           const JoinProgress& progress, int threads)
{
    std::vector<int> node;
    PhyloTree t = LeavesFor(names, node);
    const int n = static_cast<int>(names.size());
    if (n < 2)
        return t;
    if (n == 2) {
        const int root = t.AddInner();
        t.Attach(root, node[1], d.At(1, 0) / 2);
        t.Attach(root, node[0], d.At(1, 0) - d.At(1, 0) / 2);
        t.SetRoot(root);
        return t;
    }
    std::vector<int> live(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        live[static_cast<std::size_t>(i)] = i;
    std::vector<double> r(static_cast<std::size_t>(n));
    int last = -1;
    int joins = 0;
    // Large trees share each join's two sweeps among the cores; the parts add and compare in
    // the same order as one thread would, so the tree is the same.
    if (threads <= 0)
        threads = static_cast<int>(std::thread::hardware_concurrency());
    WorkerTeam team(n >= kSharedFrom ? threads : 1);
    struct Best {
        double value = std::numeric_limits<double>::infinity();
        std::size_t p = 1, q = 0;
    };
    std::vector<Best> best(static_cast<std::size_t>(team.Parts()));
    while (live.size() > 2) {
        if (progress && !progress(joins, n - 2))
            return PhyloTree();
        const std::size_t m = live.size();
        const double divisor = static_cast<double>(m - 2);
        const auto parts = static_cast<std::size_t>(team.Parts());
        // Each cluster's summed distance to all the others (in the order of the list), divided
        // by m - 2: first the row's own stretch, then the column below it.
        team.Run([&](int part) {
            const std::size_t from = m * static_cast<std::size_t>(part) / parts;
            const std::size_t to = m * static_cast<std::size_t>(part + 1) / parts;
            for (std::size_t p = from; p < to; ++p) {
                const double* row = d.Row(live[p]);
                double sum = 0.0;
                for (std::size_t q = 0; q < p; ++q)
                    sum += row[live[q]];
                r[p] = sum;
            }
            for (std::size_t q = from + 1; q < m; ++q) {
                const double* row = d.Row(live[q]);
                const std::size_t end = std::min(to, q);
                for (std::size_t p = from; p < end; ++p)
                    r[p] += row[live[p]];
            }
            for (std::size_t p = from; p < to; ++p)
                r[p] /= divisor;
        });
        // The pair with the smallest d(i,j) - r(i) - r(j), the first in the order of the scan
        // (p rising, then q) among equals.
        team.Run([&](int part) {
            Best mine;
            for (std::size_t p = 1 + static_cast<std::size_t>(part); p < m; p += parts) {
                const double* row = d.Row(live[p]);
                const double rp = r[p];
                for (std::size_t q = 0; q < p; ++q) {
                    const double q0 = row[live[q]] - rp - r[q];
                    if (q0 < mine.value) {
                        mine.value = q0;
                        mine.p = p;
                        mine.q = q;
                    }
                }
            }
            best[static_cast<std::size_t>(part)] = mine;
        });
        Best chosen = best[0];
        for (const Best& b : best)
            if (b.value < chosen.value || (b.value == chosen.value &&
                                           (b.p < chosen.p || (b.p == chosen.p && b.q < chosen.q))))
                chosen = b;
        const std::size_t bi = chosen.p, bj = chosen.q;
        const int hi = live[bi], lo = live[bj];
        const double dij = d.At(hi, lo);
        const double toHi = (dij + r[bi] - r[bj]) / 2.0;
        const int joined = t.AddInner();
        t.Attach(joined, node[static_cast<std::size_t>(hi)], toHi);
        t.Attach(joined, node[static_cast<std::size_t>(lo)], dij - toHi);
        for (std::size_t k = 0; k < m; ++k) {
            const int row = live[k];
            if (row != hi && row != lo)
                d.Set(lo, row, (d.At(hi, row) + d.At(lo, row) - dij) / 2.0);
        }
        node[static_cast<std::size_t>(lo)] = joined;
        Drop(live, bi);
        last = joined;
        ++joins;
    }
    // The last two clusters: the one made last takes the other as its third branch.
    const int a = live[0], b = live[1];
    const int na = node[static_cast<std::size_t>(a)], nb = node[static_cast<std::size_t>(b)];
    const int root = na == last ? na : nb;
    t.Attach(root, root == na ? nb : na, d.At(a, b));
    t.SetRoot(root);
    if (progress)
        progress(n - 2, n - 2);
    return t;
}

PhyloTree Upgma(DistanceMatrix d, const std::vector<std::string>& names,
                const JoinProgress& progress)
{
    std::vector<int> node;
    PhyloTree t = LeavesFor(names, node);
    const int n = static_cast<int>(names.size());
    if (n < 2)
        return t;
    std::vector<int> live(static_cast<std::size_t>(n));
    std::vector<double> size(static_cast<std::size_t>(n), 1.0),
        height(static_cast<std::size_t>(n), 0.0);
    for (int i = 0; i < n; ++i)
        live[static_cast<std::size_t>(i)] = i;
    int joins = 0;
    while (live.size() > 1) {
        if (progress && !progress(joins, n - 1))
            return PhyloTree();
        const std::size_t m = live.size();
        std::size_t bi = 1, bj = 0;
        double best = std::numeric_limits<double>::infinity();
        for (std::size_t p = 1; p < m; ++p) {
            const double* row = d.Row(live[p]);
            for (std::size_t q = 0; q < p; ++q)
                if (row[live[q]] < best) {
                    best = row[live[q]];
                    bi = p;
                    bj = q;
                }
        }
        const int hi = live[bi], lo = live[bj];
        const auto uhi = static_cast<std::size_t>(hi), ulo = static_cast<std::size_t>(lo);
        const double h = best / 2.0;
        const int joined = t.AddInner();
        t.Attach(joined, node[uhi], h - height[uhi]);
        t.Attach(joined, node[ulo], h - height[ulo]);
        // The new cluster's distance is the mean over all pairs of members.
        const double total = size[uhi] + size[ulo];
        for (std::size_t k = 0; k < m; ++k) {
            const int row = live[k];
            if (row != hi && row != lo)
                d.Set(lo, row, (size[uhi] * d.At(hi, row) + size[ulo] * d.At(lo, row)) / total);
        }
        node[ulo] = joined;
        size[ulo] = total;
        height[ulo] = h;
        Drop(live, bi);
        t.SetRoot(joined);
        ++joins;
    }
    if (progress)
        progress(n - 1, n - 1);
    return t;
}

}  // namespace qv::tree
