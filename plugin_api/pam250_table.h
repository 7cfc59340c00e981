// The PAM250 log-odds matrix of Dayhoff, Schwartz and Orcutt (1978) and the rule for a
// similar column built on it, shared by the editor's consensus, the printed and written
// conservation marks and the similarity scoring. C++ only; everything is known at compile time.
#ifndef QV_PAM250_TABLE_H
#define QV_PAM250_TABLE_H

#include <array>
#include <cstdint>

namespace qv::pam250 {

// The residue order of the table (upper case).
inline constexpr char kOrder[21] = "CSTPAGNDEQHRKMILVFYW";
inline constexpr int kResidues = 20;

// Lower triangle, row by row in kOrder (row r holds the scores against the first r residues,
// the diagonal last).
// clang-format off
inline constexpr std::array<std::int16_t, 210> kTriangle = {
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

// Score of the residues at indices a and b of kOrder.
constexpr int Score(int a, int b)
{
    const int hi = a > b ? a : b, lo = a > b ? b : a;
    return kTriangle[static_cast<std::size_t>(hi * (hi + 1) / 2 + lo)];
}

// The distance of the conservation rules: 17 minus the score (0 for W/W, 25 for C/W).
constexpr int Distance(int a, int b)
{
    return 17 - Score(a, b);
}

// Two residues are similar when their distance is below 17, i.e. they score above 0.
constexpr bool SimilarPair(int a, int b)
{
    return Distance(a, b) < 17;
}

namespace detail {
constexpr std::array<signed char, 256> MakeIndex()
{
    std::array<signed char, 256> index{};
    for (auto& i : index)
        i = -1;
    for (int i = 0; i < kResidues; ++i) {
        index[static_cast<unsigned char>(kOrder[i])] = static_cast<signed char>(i);
        index[static_cast<unsigned char>(kOrder[i] - 'A' + 'a')] = static_cast<signed char>(i);
    }
    return index;
}
constexpr std::array<std::uint32_t, 20> MakePartners()
{
    std::array<std::uint32_t, 20> partners{};
    for (int a = 0; a < kResidues; ++a)
        for (int b = 0; b < kResidues; ++b)
            if (SimilarPair(a, b))
                partners[static_cast<std::size_t>(a)] |= std::uint32_t(1) << b;
    return partners;
}
}  // namespace detail

// Index in kOrder of a residue letter of either case; -1 for anything else (gaps included).
inline constexpr std::array<signed char, 256> kIndex = detail::MakeIndex();
// Bit b of kSimilarPartners[a]: residues a and b are similar (every residue is similar to
// itself, so a residue that occurs twice in a column needs no test of its own).
inline constexpr std::array<std::uint32_t, 20> kSimilarPartners = detail::MakePartners();

constexpr int Index(unsigned char c)
{
    return kIndex[c];
}

// The similar-column rule on the set of residues a column holds (bit i: residue i of
// kOrder occurs): every pair of them is similar. The callers decide which columns qualify
// at all (a gap or an unknown letter in the column makes it not similar).
constexpr bool AllPairsSimilar(std::uint32_t residues)
{
    for (std::uint32_t rest = residues; rest != 0; rest &= rest - 1)
        if ((residues & ~kSimilarPartners[static_cast<std::size_t>(__builtin_ctz(rest))]) != 0)
            return false;
    return true;
}

}  // namespace qv::pam250

#endif
