// The PAM250 matrix (pam250_table.h) expanded once into the shifted 0..25 form used for scoring.
#include "pam250.h"

#include <algorithm>

namespace qv::sim {

namespace {

// Walks the triangle with one running index, so the loops must visit it in its stored order: row r
// supplies r entries, and 1 + 2 + ... + 20 uses up all 210. Indices start at 1 to match the letter
// codes, whose order is the triangle's residue order.
ShiftedMatrix MakeShifted()
{
    // The lowest entry is -8 (W against C), so 8 is added throughout: that pair becomes 0, C with
    // itself goes from 12 to 20 and W with itself from 17 to 25. The pair scorer relies on this
    // range, as it stores scores in unsigned bytes and takes 25 as the most one column can add.
    const std::int16_t lowest = *std::min_element(kPam250Triangle.begin(), kPam250Triangle.end());
    ShiftedMatrix m{};
    std::size_t at = 0;
    for (int r = 1; r <= 20; ++r) {
        for (int c = 1; c <= r; ++c) {
            const auto v = static_cast<std::int16_t>(kPam250Triangle[at++] - lowest);
            // Both halves are filled, so callers may look up a pair in either order.
            m[r][c] = v;
            m[c][r] = v;
        }
    }
    return m;
}

}  // namespace

const ShiftedMatrix& ShiftedPam250()
{
    // Built on the first call; the language guarantees a single initialisation even with several
    // threads calling.
    static const ShiftedMatrix matrix = MakeShifted();
    return matrix;
}

}  // namespace qv::sim
