// Format hooks of the SWISS-PROT import filter and the line-code primitives its annotation
// exports share with them.
#pragma once

#include "reader_format.h"

#include <string_view>

namespace qv::reader {

// Reads forward from the current line until one begins with code; a "//" line or the end
// of the file stops the search (false) and stays current.
bool FindLineCode(LineReader& in, std::string_view code);
// Reads up to the entry's "//" line and one line further; false at the end of the file.
bool NextEntry(LineReader& in);
// The text of the current line after its two-character code.
std::string_view CodeText(std::string_view line);

}  // namespace qv::reader
