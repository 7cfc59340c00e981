// Matching of leaf names to row names.
#include "leaf_matching.h"

#include <unordered_map>

namespace qv::tree {

namespace {

// Pairs tree leaves with rows in two passes: first by exact name, then, for the leaves left over,
// with '_' turned into a blank on both sides. Both passes use a RowsByName over the same taken
// flags, so a row goes to one leaf at most. What is still unpaired is listed in the result.
std::string BlanksFor(std::string s)
{
    for (char& c : s)
        if (c == '_')
            c = ' ';
    return s;
}

// Rows by name, each name's rows in document order; Take hands out the next unused one.
class RowsByName {
public:
    explicit RowsByName(const std::vector<std::string>& names, std::vector<char>& taken)
        : taken_(taken)
    {
        for (std::size_t i = 0; i < names.size(); ++i)
            rows_[names[i]].push_back(static_cast<int>(i));
    }
    int Take(const std::string& name)
    {
        const auto it = rows_.find(name);
        if (it == rows_.end())
            return -1;
        // Repeated names are used up in order: with rows "a", "a", two leaves "a" get rows 0 and
        // 1, and a third gets -1.
        for (const int r : it->second)
            if (!taken_[static_cast<std::size_t>(r)]) {
                taken_[static_cast<std::size_t>(r)] = 1;
                return r;
            }
        return -1;
    }

private:
    std::unordered_map<std::string, std::vector<int>> rows_;
    std::vector<char>& taken_;
};

}  // namespace

LeafMatch MatchLeavesToRows(PhyloTree& tree, const std::vector<std::string>& rowNames)
{
    LeafMatch m;
    std::vector<char> taken(rowNames.size(), 0);
    RowsByName exact(rowNames, taken);
    std::vector<int> pending;
    for (const int leaf : tree.Leaves()) {
        TreeNode& n = tree.Node(leaf);
        n.row = exact.Take(n.name);
        if (n.row < 0)
            pending.push_back(leaf);
    }
    std::vector<std::string> blanked;
    blanked.reserve(rowNames.size());
    for (const std::string& name : rowNames)
        blanked.push_back(BlanksFor(name));
    RowsByName loose(blanked, taken);
    // Runs after all exact matches, so a loose match cannot take a row that another leaf names
    // exactly.
    for (const int leaf : pending) {
        TreeNode& n = tree.Node(leaf);
        n.row = loose.Take(BlanksFor(n.name));
        if (n.row < 0)
            m.leavesWithoutRow.push_back(n.name);
    }
    for (std::size_t r = 0; r < taken.size(); ++r)
        if (taken[r])
            ++m.matched;
        else
            m.rowsWithoutLeaf.push_back(static_cast<int>(r));
    return m;
}

}  // namespace qv::tree
