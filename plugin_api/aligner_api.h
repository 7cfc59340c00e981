/* Entry of the multiple-alignment companion library clustalv.so: aligns the letters of a
   list of sequences in place by running an established aligner program. Plain C. */
#ifndef QV_ALIGNER_API_H
#define QV_ALIGNER_API_H

#include "qv_export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* aLetters is a list of malloc'd NUL-terminated texts, one per sequence, ending in a null
   pointer; the texts may hold gaps ("-"). On success every text is replaced by the aligned
   letters of its sequence: all texts then have the same length, gaps are "-", the list keeps
   its order and its length, and a text that needed more room was grown with realloc and its
   new pointer stored in the list. Rows without residues come back as gaps only.
   Returns 1 after aligning, 0 when nothing was done and nothing needs saying (an empty list,
   or the user cancelled the run) and -1 when no alignment was made (aligner program missing
   or failing, timeout, unreadable output); the texts are then unchanged. The caller keeps ownership of the list and its texts. */
QV_EXPORT int DoClustalVVer2(char** aLetters);

typedef int (*DoClustalVVer2Fn)(char** aLetters);

#ifdef __cplusplus
}
#endif

#endif
