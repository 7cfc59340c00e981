// Checks a library file before it is loaded: a truncated or damaged file makes the system's
// loader fault (SIGBUS on a mapping past the file's end) in the middle of the program.
#pragma once

#include <string>

namespace qv {

// Whether the file at path is a complete shared object for this machine: an ELF header of
// this class, byte order and machine; program headers, loaded segments, the dynamic section
// and section headers (with their contents) all within the file's size. Empty when it is,
// otherwise the reason in a few words ("truncated or damaged: segment 2 ends at byte 20480 of
// a 12288-byte file").
std::string LibraryFileProblem(const std::string& path);

}  // namespace qv
