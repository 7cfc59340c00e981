// The BLOSUM62 substitution matrix of Henikoff and Henikoff (1992) over the twenty amino
// acids, for the colouring by score against a column's consensus and every other use of it.
// C++ only; everything is known at compile time.
#ifndef QV_BLOSUM62_TABLE_H
#define QV_BLOSUM62_TABLE_H

#include <array>
#include <cstdint>

namespace qv::blosum62 {

// The residue order of the rows and columns (upper case).
inline constexpr char kOrder[21] = "ARNDCQEGHILKMFPSTWYV";
inline constexpr int kResidues = 20;

// clang-format off
inline constexpr std::array<std::int8_t, 400> kScores = {
     4, -1, -2, -2,  0, -1, -1,  0, -2, -1, -1, -1, -1, -2, -1,  1,  0, -3, -2,  0,  // A
    -1,  5,  0, -2, -3,  1,  0, -2,  0, -3, -2,  2, -1, -3, -2, -1, -1, -3, -2, -3,  // R
    -2,  0,  6,  1, -3,  0,  0,  0,  1, -3, -3,  0, -2, -3, -2,  1,  0, -4, -2, -3,  // N
    -2, -2,  1,  6, -3,  0,  2, -1, -1, -3, -4, -1, -3, -3, -1,  0, -1, -4, -3, -3,  // D
     0, -3, -3, -3,  9, -3, -4, -3, -3, -1, -1, -3, -1, -2, -3, -1, -1, -2, -2, -1,  // C
    -1,  1,  0,  0, -3,  5,  2, -2,  0, -3, -2,  1,  0, -3, -1,  0, -1, -2, -1, -2,  // Q
    -1,  0,  0,  2, -4,  2,  5, -2,  0, -3, -3,  1, -2, -3, -1,  0, -1, -3, -2, -2,  // E
     0, -2,  0, -1, -3, -2, -2,  6, -2, -4, -4, -2, -3, -3, -2,  0, -2, -2, -3, -3,  // G
    -2,  0,  1, -1, -3,  0,  0, -2,  8, -3, -3, -1, -2, -1, -2, -1, -2, -2,  2, -3,  // H
    -1, -3, -3, -3, -1, -3, -3, -4, -3,  4,  2, -3,  1,  0, -3, -2, -1, -3, -1,  3,  // I
    -1, -2, -3, -4, -1, -2, -3, -4, -3,  2,  4, -2,  2,  0, -3, -2, -1, -2, -1,  1,  // L
    -1,  2,  0, -1, -3,  1,  1, -2, -1, -3, -2,  5, -1, -3, -1,  0, -1, -3, -2, -2,  // K
    -1, -1, -2, -3, -1,  0, -2, -3, -2,  1,  2, -1,  5,  0, -2, -1, -1, -1, -1,  1,  // M
    -2, -3, -3, -3, -2, -3, -3, -3, -1,  0,  0, -3,  0,  6, -4, -2, -2,  1,  3, -1,  // F
    -1, -2, -2, -1, -3, -1, -1, -2, -2, -3, -3, -1, -2, -4,  7, -1, -1, -4, -3, -2,  // P
     1, -1,  1,  0, -1,  0,  0,  0, -1, -2, -2,  0, -1, -2, -1,  4,  1, -3, -2, -2,  // S
     0, -1,  0, -1, -1, -1, -1, -2, -2, -1, -1, -1, -1, -2, -1,  1,  5, -2, -2,  0,  // T
    -3, -3, -4, -4, -2, -2, -3, -2, -2, -3, -2, -3, -1,  1, -4, -3, -2, 11,  2, -3,  // W
    -2, -2, -2, -3, -2, -1, -2, -3,  2, -1, -1, -2, -1,  3, -3, -2, -2,  2,  7, -1,  // Y
     0, -3, -3, -3, -1, -2, -2, -3, -3,  3,  1, -2,  1, -1, -2, -2,  0, -3, -1,  4,  // V
};
// clang-format on

// Index 0-19 of an amino-acid letter of either case in kOrder, or -1.
inline constexpr int IndexOf(char c)
{
    if (c >= 'a' && c <= 'z')
        c = char(c - 'a' + 'A');
    for (int i = 0; i < kResidues; ++i)
        if (kOrder[i] == c)
            return i;
    return -1;
}

// The score of two amino-acid letters (either case); found is false (and 0 returned) when
// either is not one of the twenty.
inline constexpr int Score(char a, char b, bool* found = nullptr)
{
    const int i = IndexOf(a), j = IndexOf(b);
    if (found)
        *found = i >= 0 && j >= 0;
    if (i < 0 || j < 0)
        return 0;
    return kScores[std::size_t(i * kResidues + j)];
}

static_assert(Score('W', 'W') == 11 && Score('A', 'R') == -1 && Score('I', 'V') == 3);

}  // namespace qv::blosum62

#endif
