// Protein or nucleotides from the letters of the rows.
#include "sequence_kind.h"

#include <cctype>
#include <cstring>

namespace qvalign {

SequenceKind DetectSequenceKind(const std::vector<std::string>& rows)
{
    long letters = 0, plain = 0, t = 0, u = 0;
    for (const std::string& row : rows)
        for (const char ch : row) {
            const int c = std::toupper(static_cast<unsigned char>(ch));
            if (c < 'A' || c > 'Z')
                continue;
            ++letters;
            if (!std::strchr("ACGTURYKMSWBDHVN", c))
                return SequenceKind::Protein;  // E, F, I, L, P, Q and the like: amino acids
            if (std::strchr("ACGTUN", c))
                ++plain;
            t += c == 'T';
            u += c == 'U';
        }
    if (letters == 0 || plain * 10 < letters * 9)
        return SequenceKind::Protein;
    return u > 0 && t == 0 ? SequenceKind::Rna : SequenceKind::Dna;
}

}  // namespace qvalign
