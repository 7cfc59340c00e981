// The numbers of the string table's messages the import filters show about a file's contents.
#pragma once

namespace qv::reader {

inline constexpr int kMsgNulByte = 7201;              // %1 file, %2 line
inline constexpr int kMsgNoSequences = 7202;          // %1 file, %2 its last line
inline constexpr int kMsgEntryWithoutLetters = 7203;  // %1 name, %2 line, %3 file
inline constexpr int kMsgNoLetters = 7204;            // %1 file
inline constexpr int kMsgUnequalRows = 7205;          // %1 name, %2 file, %3 count, %4 name, %5 count

}  // namespace qv::reader
