// Residue alphabet lookups; a table keeps LetterClass cheap for whole-row scans.
#include "letters.h"

#include <array>

namespace qv {

const char* const KnownAlphabet = "ACDEFGHIKLMNPQRSTVWY";

namespace {
std::array<signed char, 256> BuildClassTable()
{
    std::array<signed char, 256> t{};
    t.fill(-1);
    for (int i = 0; KnownAlphabet[i]; ++i) {
        unsigned char up = static_cast<unsigned char>(KnownAlphabet[i]);
        t[up] = static_cast<signed char>(i);
        t[up + 32] = static_cast<signed char>(i);  // the lower-case form
    }
    return t;
}
const std::array<signed char, 256> kClass = BuildClassTable();
}  // namespace

int LetterClass(int c)
{
    return kClass[static_cast<unsigned char>(c)];
}

bool IsKnownLetter(int c)
{
    return LetterClass(c) >= 0;
}

}  // namespace qv
