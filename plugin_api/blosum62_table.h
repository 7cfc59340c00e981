// The BLOSUM62 substitution matrix of Henikoff and Henikoff (1992), stated once for every use
// of it: the colouring by score against a column's consensus and the quality of the annotation
// rows. The order is ARNDCQEGHILKMFPSTWYVBZX* (the twenty residues, B, Z, X and the gap or
// stop, as NCBI and EMBOSS give it). C++ only; everything is known at compile time.
#ifndef QV_BLOSUM62_TABLE_H
#define QV_BLOSUM62_TABLE_H

#ifdef __cplusplus

#include <cstddef>

namespace qv {

inline constexpr char kBlosumOrder[] = "ARNDCQEGHILKMFPSTWYVBZX*";
inline constexpr int kBlosumSize = 24;

// clang-format off
inline constexpr signed char kBlosum62[kBlosumSize][kBlosumSize] = {
    { 4, -1, -2, -2,  0, -1, -1,  0, -2, -1, -1, -1, -1, -2, -1,  1,  0, -3, -2,  0, -2, -1,  0, -4},  // A
    {-1,  5,  0, -2, -3,  1,  0, -2,  0, -3, -2,  2, -1, -3, -2, -1, -1, -3, -2, -3, -1,  0, -1, -4},  // R
    {-2,  0,  6,  1, -3,  0,  0,  0,  1, -3, -3,  0, -2, -3, -2,  1,  0, -4, -2, -3,  3,  0, -1, -4},  // N
    {-2, -2,  1,  6, -3,  0,  2, -1, -1, -3, -4, -1, -3, -3, -1,  0, -1, -4, -3, -3,  4,  1, -1, -4},  // D
    { 0, -3, -3, -3,  9, -3, -4, -3, -3, -1, -1, -3, -1, -2, -3, -1, -1, -2, -2, -1, -3, -3, -2, -4},  // C
    {-1,  1,  0,  0, -3,  5,  2, -2,  0, -3, -2,  1,  0, -3, -1,  0, -1, -2, -1, -2,  0,  3, -1, -4},  // Q
    {-1,  0,  0,  2, -4,  2,  5, -2,  0, -3, -3,  1, -2, -3, -1,  0, -1, -3, -2, -2,  1,  4, -1, -4},  // E
    { 0, -2,  0, -1, -3, -2, -2,  6, -2, -4, -4, -2, -3, -3, -2,  0, -2, -2, -3, -3, -1, -2, -1, -4},  // G
    {-2,  0,  1, -1, -3,  0,  0, -2,  8, -3, -3, -1, -2, -1, -2, -1, -2, -2,  2, -3,  0,  0, -1, -4},  // H
    {-1, -3, -3, -3, -1, -3, -3, -4, -3,  4,  2, -3,  1,  0, -3, -2, -1, -3, -1,  3, -3, -3, -1, -4},  // I
    {-1, -2, -3, -4, -1, -2, -3, -4, -3,  2,  4, -2,  2,  0, -3, -2, -1, -2, -1,  1, -4, -3, -1, -4},  // L
    {-1,  2,  0, -1, -3,  1,  1, -2, -1, -3, -2,  5, -1, -3, -1,  0, -1, -3, -2, -2,  0,  1, -1, -4},  // K
    {-1, -1, -2, -3, -1,  0, -2, -3, -2,  1,  2, -1,  5,  0, -2, -1, -1, -1, -1,  1, -3, -1, -1, -4},  // M
    {-2, -3, -3, -3, -2, -3, -3, -3, -1,  0,  0, -3,  0,  6, -4, -2, -2,  1,  3, -1, -3, -3, -1, -4},  // F
    {-1, -2, -2, -1, -3, -1, -1, -2, -2, -3, -3, -1, -2, -4,  7, -1, -1, -4, -3, -2, -2, -1, -2, -4},  // P
    { 1, -1,  1,  0, -1,  0,  0,  0, -1, -2, -2,  0, -1, -2, -1,  4,  1, -3, -2, -2,  0,  0,  0, -4},  // S
    { 0, -1,  0, -1, -1, -1, -1, -2, -2, -1, -1, -1, -1, -2, -1,  1,  5, -2, -2,  0, -1, -1,  0, -4},  // T
    {-3, -3, -4, -4, -2, -2, -3, -2, -2, -3, -2, -3, -1,  1, -4, -3, -2, 11,  2, -3, -4, -3, -2, -4},  // W
    {-2, -2, -2, -3, -2, -1, -2, -3,  2, -1, -1, -2, -1,  3, -3, -2, -2,  2,  7, -1, -3, -2, -1, -4},  // Y
    { 0, -3, -3, -3, -1, -2, -2, -3, -3,  3,  1, -2,  1, -1, -2, -2,  0, -3, -1,  4, -3, -2, -1, -4},  // V
    {-2, -1,  3,  4, -3,  0,  1, -1,  0, -3, -4,  0, -3, -3, -2,  0, -1, -4, -3, -3,  4,  1, -1, -4},  // B
    {-1,  0,  0,  1, -3,  3,  4, -2,  0, -3, -3,  1, -1, -3, -1,  0, -1, -3, -2, -2,  1,  4, -1, -4},  // Z
    { 0, -1, -1, -1, -2, -1, -1, -1, -1, -1, -1, -1, -1, -1, -2,  0,  0, -2, -1, -1, -1, -1, -1, -4},  // X
    {-4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4,  1},  // *
};
// clang-format on

// The index of letter c (either case) in kBlosumOrder: a letter outside the twenty residues
// and B, Z counts as X (22), a gap as 23.
constexpr int BlosumIndex(char c)
{
    if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 32);
    if (c == '-' || c == '.' || c == ' ' || c == '*')
        return 23;
    for (int i = 0; i < 22; ++i)
        if (kBlosumOrder[i] == c)
            return i;
    return 22;
}

namespace blosum62 {

// Index 0-19 of an amino-acid letter of either case among the twenty residues, or -1.
inline constexpr int IndexOf(char c)
{
    const int i = BlosumIndex(c);
    return i < 20 ? i : -1;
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
    return kBlosum62[i][j];
}

static_assert(Score('W', 'W') == 11 && Score('A', 'R') == -1 && Score('I', 'V') == 3);

}  // namespace blosum62
}  // namespace qv

#endif  // __cplusplus

#endif
