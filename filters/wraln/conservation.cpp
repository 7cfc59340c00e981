// Conservation marks of a CLUSTAL V block. A column is "*" when every sequence reaches it
// with the first sequence's character, "." when every sequence reaches it with a residue
// and every pair of those residues scores positive in PAM250.
#include "conservation.h"

#include "pam250_table.h"

#include <algorithm>
#include <array>

namespace qv::wraln {

namespace {

// The column-set bit of every character that is not a residue (gaps and the like).
constexpr std::uint32_t kOtherBit = std::uint32_t(1) << 20;

struct Tables {
    // bit[c]: the residue's bit in a column set, kOtherBit for characters that are not
    // residues.
    std::array<std::uint32_t, 256> bit{};
    Tables()
    {
        bit.fill(kOtherBit);
        for (int i = 0; i < pam250::kResidues; ++i) {
            const unsigned char c = static_cast<unsigned char>(pam250::kOrder[i]);
            bit[c] = bit[c - 'A' + 'a'] = std::uint32_t(1) << i;
        }
    }
};

const Tables& GetTables()
{
    static const Tables t;
    return t;
}

}  // namespace

void ConservationMarks(std::span<const exportframe::SeqText> seqs, std::size_t start,
                       std::size_t count, char* marks)
{
    const Tables& t = GetTables();
    // Per column: which characters occur (residue bits and kOtherBit) and whether any
    // sequence differs from the first there (a residue is similar to itself, so how often
    // one occurs does not matter). Sequences that end
    // early are counted by where they end (short[n]: sequences reaching n columns, n < count).
    std::vector<std::uint32_t> present(count);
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
            present[i] |= b;
            differ[i] |= static_cast<unsigned char>(p[i] ^ f[i]);
        }
        for (; i < n; ++i) {
            const std::uint32_t b = t.bit[p[i]];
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
            else if (!(present[i] & kOtherBit) && pam250::AllPairsSimilar(present[i]))
                m = '.';
        }
        marks[i] = m;
    }
}

}  // namespace qv::wraln
