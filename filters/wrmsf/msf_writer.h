// Writes sequences as a GCG/MSF file: header with GCG checks, then blocks of 50 positions.
#ifndef QV_WRMSF_MSF_WRITER_H
#define QV_WRMSF_MSF_WRITER_H

#include "export_frame.h"

#include <ctime>
#include <string>

namespace qv::wrmsf {

// The published GCG check of one sequence ("-" counted as "."), 0 to 9999.
int GcgCheck(std::string_view letters);

// The 24-character date and time of the MSF line, e.g. "Tue Dec 05 04:32:49 2026", always
// in English whatever the locale.
std::string MsfDate(const std::tm& local);

void WriteMsf(exportframe::OutBuffer& out, std::span<const exportframe::SeqText> seqs);

}  // namespace qv::wrmsf

#endif
