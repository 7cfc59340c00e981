// Residue codes used in similarity scoring, from a 256-entry table built once.
#include "letter_code.h"

#include <array>

namespace qv::sim {

namespace {

// Value-initialising the table gives every character code 0 before the residues are entered. The
// loop starts at 1, so X and x keep that 0. C, for example, is at index 1, so both 'C' and 'c' map
// to 1.
std::array<std::int8_t, 256> MakeCodeTable()
{
    std::array<std::int8_t, 256> table{};
    for (std::size_t i = 1; i < kCodeOrder.size(); ++i) {
        const char upper = kCodeOrder[i];
        table[static_cast<unsigned char>(upper)] = static_cast<std::int8_t>(i);
        table[static_cast<unsigned char>(upper - 'A' + 'a')] = static_cast<std::int8_t>(i);
    }
    table[static_cast<unsigned char>('-')] = kGapCode;
    return table;
}

const std::array<std::int8_t, 256> kCodeTable = MakeCodeTable();

}  // namespace

std::int8_t LetterCode(char letter)
{
    // Where char is signed, bytes above 127 are negative; the cast keeps the index within 0..255.
    return kCodeTable[static_cast<unsigned char>(letter)];
}

std::vector<std::int8_t> LetterCodes(std::string_view letters)
{
    std::vector<std::int8_t> codes(letters.size());
    for (std::size_t i = 0; i < letters.size(); ++i)
        codes[i] = LetterCode(letters[i]);
    return codes;
}

}  // namespace qv::sim
