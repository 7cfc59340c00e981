// Conservation marks of a CLUSTAL V block. A column is "*" when every sequence reaches it
// with the first sequence's character, "." when every sequence reaches it with a residue
// and every pair of those residues scores positive in PAM250.
#include "conservation.h"

#include <algorithm>
#include <array>

namespace qv::wraln {

namespace {

constexpr const char* kOrder = "CSTPAGNDEQHRKMILVFYW";

// 17 minus the Dayhoff PAM250 score, rows and columns in kOrder; the 21st column is unused.
constexpr int kPamDistance[20][21] = {
    { 5, 17, 19, 20, 19, 20, 21, 22, 22, 22, 20, 21, 22, 22, 19, 23, 19, 21, 17, 25, 17}, // C
    {17, 15, 16, 16, 16, 16, 16, 17, 17, 18, 18, 17, 17, 19, 18, 20, 18, 20, 20, 19, 17}, // S
    {19, 16, 14, 17, 16, 17, 17, 17, 17, 18, 18, 18, 17, 18, 17, 19, 17, 20, 20, 22, 17}, // T
    {20, 16, 17, 11, 16, 17, 17, 18, 18, 17, 17, 17, 18, 19, 19, 20, 18, 22, 22, 23, 17}, // P
    {19, 16, 16, 16, 15, 16, 17, 17, 17, 17, 18, 19, 18, 18, 18, 19, 17, 20, 20, 23, 17}, // A
    {20, 16, 17, 17, 16, 12, 17, 16, 17, 18, 19, 20, 19, 20, 20, 21, 18, 22, 22, 24, 17}, // G
    {21, 16, 17, 17, 17, 17, 15, 15, 16, 16, 15, 17, 16, 19, 19, 20, 19, 20, 19, 21, 17}, // N
    {22, 17, 17, 18, 17, 16, 15, 13, 14, 15, 16, 18, 17, 20, 19, 21, 19, 23, 21, 24, 17}, // D
    {22, 17, 17, 18, 17, 17, 16, 14, 13, 15, 16, 18, 17, 19, 19, 20, 19, 22, 21, 24, 17}, // E
    {22, 18, 18, 17, 17, 18, 16, 15, 15, 13, 14, 16, 16, 18, 19, 19, 19, 22, 21, 22, 17}, // Q
    {20, 18, 18, 17, 18, 19, 15, 16, 16, 14, 11, 15, 17, 19, 19, 19, 19, 19, 17, 20, 17}, // H
    {21, 17, 18, 17, 19, 20, 17, 18, 18, 16, 15, 11, 14, 17, 19, 20, 19, 21, 21, 15, 17}, // R
    {22, 17, 17, 18, 18, 19, 16, 17, 17, 16, 17, 14, 12, 17, 19, 20, 19, 22, 21, 20, 17}, // K
    {22, 19, 18, 19, 18, 20, 19, 20, 19, 18, 19, 17, 17, 11, 15, 13, 15, 17, 19, 21, 17}, // M
    {19, 18, 17, 19, 18, 20, 19, 19, 19, 19, 19, 19, 19, 15, 12, 15, 13, 16, 18, 22, 17}, // I
    {23, 20, 19, 20, 19, 21, 20, 21, 20, 19, 19, 20, 20, 13, 15, 11, 15, 15, 18, 19, 17}, // L
    {19, 18, 17, 18, 17, 18, 19, 19, 19, 19, 19, 19, 19, 15, 13, 15, 13, 18, 19, 23, 17}, // V
    {21, 20, 20, 22, 20, 22, 20, 23, 22, 22, 19, 21, 22, 17, 16, 15, 18,  8, 10, 17, 17}, // F
    {17, 20, 20, 22, 20, 22, 19, 21, 21, 21, 17, 21, 21, 19, 18, 18, 19, 10,  7, 17, 17}, // Y
    {25, 19, 22, 23, 23, 24, 21, 24, 24, 22, 20, 15, 20, 21, 22, 19, 23, 17, 17,  0, 17}, // W
};

// The column-set bit of every character that is not a residue (gaps and the like).
constexpr std::uint32_t kOtherBit = std::uint32_t(1) << 20;

struct Tables {
    std::array<signed char, 256> index{};
    // bit[c]: the residue's bit in a column set, kOtherBit for characters that are not
    // residues.
    std::array<std::uint32_t, 256> bit{};
    // similar[a]: bit b set when residues a and b form a similar pair.
    std::array<std::uint32_t, 20> similar{};
    Tables()
    {
        index.fill(-1);
        bit.fill(kOtherBit);
        for (int i = 0; i < 20; ++i) {
            const unsigned char c = static_cast<unsigned char>(kOrder[i]);
            index[c] = static_cast<signed char>(i);
            index[c - 'A' + 'a'] = static_cast<signed char>(i);
            bit[c] = bit[c - 'A' + 'a'] = std::uint32_t(1) << i;
            for (int j = 0; j < 20; ++j)
                if (kPamDistance[i][j] < 17)
                    similar[i] |= std::uint32_t(1) << j;
        }
    }
};

const Tables& GetTables()
{
    static const Tables t;
    return t;
}

// Whether every pair of sequences at a column is similar, given which residues occur there
// and which of them occur more than once (a residue paired with itself).
bool AllPairsSimilar(std::uint32_t present, std::uint32_t repeated)
{
    const Tables& t = GetTables();
    for (int r = 0; r < 20; ++r) {
        const std::uint32_t bit = std::uint32_t(1) << r;
        if (!(present & bit))
            continue;
        std::uint32_t partners = present & ~bit;
        if (repeated & bit)
            partners |= bit;
        if (partners & ~t.similar[r])
            return false;
    }
    return true;
}

} // namespace

int PamDistance(int a, int b) { return kPamDistance[a][b]; }

int ResidueIndex(unsigned char c) { return GetTables().index[c]; }

void ConservationMarks(std::span<const exportframe::SeqText> seqs, std::size_t start,
                       std::size_t count, char* marks)
{
    const Tables& t = GetTables();
    // Per column: which characters occur (residue bits and kOtherBit), which of them more
    // than once, and whether any sequence differs from the first there. Sequences that end
    // early are counted by where they end (short[n]: sequences reaching n columns, n < count).
    std::vector<std::uint32_t> present(count), repeated(count);
    std::vector<unsigned char> differ(count);
    std::vector<std::size_t> shortAt(count + 1);

    const std::string_view first = seqs.empty() ? std::string_view() : seqs[0].letters;
    const std::size_t firstHere = first.size() > start ? std::min(count, first.size() - start) : 0;
    const unsigned char* f =
        reinterpret_cast<const unsigned char*>(first.data()) + (firstHere ? start : 0);
    for (const auto& s : seqs) {
        const std::size_t n =
            s.letters.size() > start ? std::min(count, s.letters.size() - start) : 0;
        ++shortAt[n];
        if (n == 0)
            continue;
        const unsigned char* p = reinterpret_cast<const unsigned char*>(s.letters.data()) + start;
        // Columns the first sequence does not reach cannot be identical.
        const std::size_t both = std::min(n, firstHere);
        std::size_t i = 0;
        for (; i < both; ++i) {
            const std::uint32_t b = t.bit[p[i]];
            repeated[i] |= present[i] & b;
            present[i] |= b;
            differ[i] |= static_cast<unsigned char>(p[i] ^ f[i]);
        }
        for (; i < n; ++i) {
            const std::uint32_t b = t.bit[p[i]];
            repeated[i] |= present[i] & b;
            present[i] |= b;
        }
    }
    // Column i is reached by every sequence when none ends at or before it.
    std::size_t endedBefore = 0;
    for (std::size_t i = 0; i < count; ++i) {
        endedBefore += shortAt[i];
        char m = ' ';
        if (!seqs.empty() && endedBefore == 0) {
            if (i < firstHere && differ[i] == 0)
                m = '*';
            else if (!(present[i] & kOtherBit) && AllPairsSimilar(present[i], repeated[i]))
                m = '.';
        }
        marks[i] = m;
    }
}

} // namespace qv::wraln
