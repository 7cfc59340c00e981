// PHYLIP square distance matrix text.
#include "phylip_matrix.h"

#include <cstdio>

namespace qv::tree {

// Writes the row count and then one line per row with its name and all n distances, the zero
// diagonal included. Names must hold at least as many entries as the matrix has rows. Blanks and
// tabs in names become '_', and the first name changed is kept as an example.
PhylipText PhylipSquare(const DistanceMatrix& d, const std::vector<std::string>& names)
{
    PhylipText out;
    const int n = d.Size();
    out.text = std::to_string(n) + "\n";
    for (int i = 0; i < n; ++i) {
        std::string name = names[static_cast<std::size_t>(i)];
        bool changed = false;
        for (char& c : name)
            if (c == ' ' || c == '\t') {
                c = '_';
                changed = true;
            }
        if (name.empty()) {
            name = "_";
            changed = true;
        }
        if (changed && out.namesChanged++ == 0) {
            out.exampleBefore = names[static_cast<std::size_t>(i)];
            out.exampleAfter = name;
        }
        // Short names are padded to ten characters; longer ones stay whole, set off by the blank
        // before each number.
        if (name.size() < 10)
            name.resize(10, ' ');
        out.text += name;
        for (int j = 0; j < n; ++j) {
            char cell[40];
            std::snprintf(cell, sizeof cell, " %.6f", d.At(i, j));
            out.text += cell;
        }
        out.text += '\n';
    }
    return out;
}

}  // namespace qv::tree
