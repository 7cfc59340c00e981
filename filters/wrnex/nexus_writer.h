// Writes sequences as a NEXUS file with one DATA block.
#ifndef QV_WRNEX_NEXUS_WRITER_H
#define QV_WRNEX_NEXUS_WRITER_H

#include "export_frame.h"

#include <string>
#include <vector>

namespace qv::wrnex {

// The name as a NEXUS token: in single quotes (inner quotes doubled) when it holds a blank or
// a character that NEXUS reads as punctuation, as it is otherwise.
std::string NexusToken(std::string_view name);

// The names as written (before quoting): each name's words joined with one blank, distinct as
// NEXUS taxa by the shared rule (an empty name becomes "seq" and its row number, a repeat
// takes "_2", ...).
std::vector<std::string> NexusNames(std::span<const exportframe::SeqText> seqs);

// The FORMAT's DATATYPE: STANDARD (with the SYMBOLS used) when every letter is a digit, DNA or
// RNA when every letter is a nucleotide or an ambiguity code, with T or U (not both), else
// PROTEIN. Gaps ("-", "."), "?" and case do not count.
struct DataType {
    const char* name = "PROTEIN";
    std::string symbols;  // STANDARD only
};
DataType NexusDataType(std::span<const exportframe::SeqText> seqs);

void WriteNexus(exportframe::OutBuffer& out, std::span<const exportframe::SeqText> seqs);

}  // namespace qv::wrnex

#endif
