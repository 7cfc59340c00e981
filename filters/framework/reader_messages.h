// The messages the import filters show about a file's contents: their numbers (kept from
// the program's numbered messages, so help and docs can name them) and texts. The filters
// hold them themselves: a plug-in links no code of the program.
#pragma once

#include <string>

namespace qv::reader {

inline constexpr int kMsgNulByte = 7201;              // %1 file, %2 line
inline constexpr int kMsgNoSequences = 7202;          // %1 file, %2 its last line
inline constexpr int kMsgEntryWithoutLetters = 7203;  // %1 name, %2 line, %3 file
inline constexpr int kMsgNoLetters = 7204;            // %1 file
inline constexpr int kMsgUnequalRows = 7205;  // %1 name, %2 file, %3 count, %4 name, %5 count

// The text of a message above, "%1".."%5" still in it; null for any other number.
inline const char* ReaderMessageText(int id)
{
    switch (id) {
    case kMsgNulByte:
        return "The file %1 holds a NUL byte on line %2.\nIt was not read: no name or sequence may "
               "be cut short there.";
    case kMsgNoSequences:
        return "The file %1 ends on line %2 before any sequence was found.\nIt may be cut short or "
               "hold no sequences.";
    case kMsgEntryWithoutLetters:
        return "The sequence %1 on line %2 of the file %3 holds no letters.\nThe file was not "
               "read.";
    case kMsgNoLetters:
        return "The sequences of the file %1 hold no letters.\nThe file was not read.";
    case kMsgUnequalRows:
        return "The sequence %1 of the file %2 is %3 columns long, the sequence %4 %5 "
               "columns.\nThe rows of one alignment must be of one length; the file was not read.";
    default: return nullptr;
    }
}

}  // namespace qv::reader
