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

// PAM250 distance (17 - score) of two residues of "CSTPAGNDEQHRKMILVFYW" by index.
int PamDistance(int a, int b);
// Index of a residue letter (either case) in that order, or -1.
int ResidueIndex(unsigned char c);

} // namespace qv::wraln

#endif
