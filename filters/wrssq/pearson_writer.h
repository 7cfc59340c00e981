// Writes sequences in the Pearson layout: a "> name" header and lines of six 10-letter groups.
#ifndef QV_WRSSQ_PEARSON_WRITER_H
#define QV_WRSSQ_PEARSON_WRITER_H

#include "export_frame.h"

namespace qv::wrssq {

void WritePearson(exportframe::OutBuffer& out, const exportframe::UnmeasuredSeqs& seqs);

}

#endif
