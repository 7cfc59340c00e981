// Writes sequences as a NEXUS file with one DATA block.
#ifndef QV_WRNEX_NEXUS_WRITER_H
#define QV_WRNEX_NEXUS_WRITER_H

#include "export_frame.h"

#include <string>

namespace qv::wrnex {

// The name as a NEXUS token: in single quotes (inner quotes doubled) when it holds a character
// that NEXUS reads as punctuation, as it is otherwise.
std::string NexusToken(std::string_view name);

void WriteNexus(exportframe::OutBuffer& out, std::span<const exportframe::SeqText> seqs);

} // namespace qv::wrnex

#endif
