// Writes sequences as a CLUSTAL V alignment: blocks of 60 positions with a conservation line.
#ifndef QV_WRALN_CLUSTAL_WRITER_H
#define QV_WRALN_CLUSTAL_WRITER_H

#include "export_frame.h"

namespace qv::wraln {

void WriteClustal(exportframe::OutBuffer& out, std::span<const exportframe::SeqText> seqs);

}

#endif
