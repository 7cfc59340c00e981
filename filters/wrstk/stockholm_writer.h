// Writes sequences as one Stockholm alignment: one line per sequence, names padded to one column.
#ifndef QV_WRSTK_STOCKHOLM_WRITER_H
#define QV_WRSTK_STOCKHOLM_WRITER_H

#include "export_frame.h"

namespace qv::wrstk {

void WriteStockholm(exportframe::OutBuffer& out, std::span<const exportframe::SeqText> seqs);

}

#endif
