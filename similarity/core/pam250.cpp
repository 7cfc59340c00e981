// The PAM250 matrix as published, expanded once into the shifted 0..25 form used for scoring.
#include "pam250.h"

#include <algorithm>

namespace qv::sim {

// clang-format off
const std::array<std::int16_t, 210> kPam250Triangle = {
    12,                                                                             // C
     0,  2,                                                                         // S
    -2,  1,  3,                                                                     // T
    -3,  1,  0,  6,                                                                 // P
    -2,  1,  1,  1,  2,                                                             // A
    -3,  1,  0,  0,  1,  5,                                                         // G
    -4,  1,  0,  0,  0,  0,  2,                                                     // N
    -5,  0,  0, -1,  0,  1,  2,  4,                                                 // D
    -5,  0,  0, -1,  0,  0,  1,  3,  4,                                             // E
    -5, -1, -1,  0,  0, -1,  1,  2,  2,  4,                                         // Q
    -3, -1, -1,  0, -1, -2,  2,  1,  1,  3,  6,                                     // H
    -4,  0, -1,  0, -2, -3,  0, -1, -1,  1,  2,  6,                                 // R
    -5,  0,  0, -1, -1, -2,  1,  0,  0,  1,  0,  3,  5,                             // K
    -5, -2, -1, -2, -1, -3, -2, -3, -2, -1, -2,  0,  0,  6,                         // M
    -2, -1,  0, -2, -1, -3, -2, -2, -2, -2, -2, -2, -2,  2,  5,                     // I
    -6, -3, -2, -3, -2, -4, -3, -4, -3, -2, -2, -3, -3,  4,  2,  6,                 // L
    -2, -1,  0, -1,  0, -1, -2, -2, -2, -2, -2, -2, -2,  2,  4,  2,  4,             // V
    -4, -3, -3, -5, -3, -5, -3, -6, -5, -5, -2, -4, -5,  0,  1,  2, -1,  9,         // F
     0, -3, -3, -5, -3, -5, -2, -4, -4, -4,  0, -4, -4, -2, -1, -1, -2,  7, 10,     // Y
    -8, -2, -5, -6, -6, -7, -4, -7, -7, -5, -3,  2, -3, -4, -5, -2, -6,  0,  0, 17, // W
};
// clang-format on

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
