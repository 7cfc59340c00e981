// Residue alphabet, gap character and the document capacities.
#pragma once

#include "capacities.h"

namespace qv {

constexpr int MaxSeqCount = QV_MAX_SEQ_COUNT;    // rows in one document
constexpr int MaxSeqLength = QV_MAX_SEQ_LENGTH;  // letters (gaps included) in one row
constexpr char GapChar = '-';
constexpr char UnknownReplacement = 'X';
extern const char* const KnownAlphabet;  // "ACDEFGHIKLMNPQRSTVWY"

// Index 0-19 of the upper-case form of c in KnownAlphabet, or -1 (gaps and unknown letters).
int LetterClass(int c);
bool IsKnownLetter(int c);
inline bool IsGap(int c)
{
    return c == GapChar;
}

}  // namespace qv
