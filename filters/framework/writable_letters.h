// Letters no format can hold (blanks and control characters, which every reader skips, so that
// the rest of the row would shift) written as gaps instead, and counted in the save's report.
#ifndef QV_WRITABLE_LETTERS_H
#define QV_WRITABLE_LETTERS_H

#include "export_frame.h"

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace qv::exportframe {

// The kind of change the report counts, one per letter.
inline constexpr const char* kBlankLettersNote = "blanks in letters written as gaps";

// Whether letters holds a byte no format can hold.
bool HasUnwritableLetters(std::string_view letters);

// letters with every such byte made a gap, each noted under the row's name.
std::string WritableLetters(std::string_view letters, std::string_view name);

// The sequences with their letters writable; the changed ones point into kept.
std::vector<SeqText> WithWritableLetters(std::vector<SeqText> seqs, std::deque<std::string>& kept);

}  // namespace qv::exportframe

#endif
