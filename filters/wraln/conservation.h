// The conservation marks of CLUSTAL V blocks: "*" identical, "." similar (PAM250), " " other.
#ifndef QV_WRALN_CONSERVATION_H
#define QV_WRALN_CONSERVATION_H

#include "export_frame.h"

#include <cstdint>

namespace qv::wraln {

// Marks for the positions [start, start + count) of the sequences, written to marks. Each
// sequence is read front to back once, so any number of blocks can be marked in one call.
void ConservationMarks(std::span<const exportframe::SeqText> seqs, std::size_t start,
                       std::size_t count, char* marks);

}  // namespace qv::wraln

#endif
