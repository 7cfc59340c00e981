/* The contract between the editor and its import filter libraries: the entry names, their
   C signatures and the function pointer types the host looks them up as. Plain C. */
#ifndef QV_IMPORT_FILTER_H
#define QV_IMPORT_FILTER_H

#include "qv_export.h"

/* InitGetSeq modes: 2 takes every entry without a dialog; otherwise bit 0 set gives a
   single-selection list, bit 0 clear a multiple-selection list with everything selected. */
enum { QV_GETSEQ_DIALOG_MULTI = 0, QV_GETSEQ_DIALOG_SINGLE = 1, QV_GETSEQ_ALL = 2 };

#ifdef __cplusplus
extern "C" {
#endif

/* Texts returned by pointer stay in the library's static storage; the host copies them.
   Sequence numbers are 1-based positions in the chosen list and are brought into range.
   The buffer given to GetSeqByNum must hold GetSeqMaxLength() + 1 bytes. */
typedef const char* (*QvGetIniEntryFn)(void);
typedef const char* (*QvGetDefExtFn)(void);
typedef int (*QvIsValidGetSeqDLLFn)(void);
typedef int (*QvIsValidFileFn)(const char* fileName, QvWindow owner);
typedef int (*QvInitGetSeqFn)(const char* fileName, QvWindow owner, int mode);
typedef int (*QvGetSeqNumSeqsFn)(void);
typedef long (*QvGetSeqMaxLengthFn)(void);
typedef const char* (*QvGetSeqNameByNumFn)(int seqNum);
typedef int (*QvGetSeqByNumFn)(int seqNum, char* buffer);
typedef double (*QvGetActFn)(int seqNum);
typedef int (*QvGetGroupFn)(int seqNum);
typedef int (*QvFinishGetSeqFn)(void);

/* The whole name of chosen sequence seqNum, however long (GetSeqNameByNum may cut it to 80
   characters), in the library's storage until the next InitGetSeq or FinishGetSeq. Added
   later than the other entries: a host asks for it first and falls back to GetSeqNameByNum,
   so filters without it keep working. */
typedef const char* (*QvGetSeqFullNameByNumFn)(int seqNum);

/* Annotation lines of the file, for filters of formats that hold them (Stockholm); added
   later than the other entries, so a host looks them up and does without them. The text
   holds one line per annotation, "KIND<TAB>TAG<TAB>TEXT<LF>"; KIND is GF (a feature of the
   alignment), GC (a line of the alignment's columns), GS (a feature of a sequence) or GR (a
   line of a sequence's columns). GC and GR texts hold one character per column of the letters
   GetSeqByNum gives. The texts stay in the library's storage until the next call of the same
   entry, InitGetSeq or FinishGetSeq; an empty text means none. GetAlignmentAnnotations gives
   the lines of the alignment the chosen sequences come from (empty when they come from
   several alignments), GetSeqAnnotationsByNum those of chosen sequence seqNum. */
#define QV_ANNOTATION_ALIGNMENT_FEATURE "GF"
#define QV_ANNOTATION_ALIGNMENT_COLUMNS "GC"
#define QV_ANNOTATION_SEQ_FEATURE "GS"
#define QV_ANNOTATION_SEQ_COLUMNS "GR"
typedef const char* (*QvGetAlignmentAnnotationsFn)(void);
typedef const char* (*QvGetSeqAnnotationsByNumFn)(int seqNum);

/* Annotation access of the SWISS-PROT filter (rdsprot only): a pointer into the filter's
   line buffer, valid until the next read, or null. */
typedef const char* (*QvSpecialReadFirstLineFn)(const char* entryName, const char* lineCode,
                                                const char* subCode);
typedef const char* (*QvSpecialReadNextLineFn)(const char* lineCode, const char* subCode);

QV_EXPORT const char* GetIniEntry(void);
QV_EXPORT const char* GetDefExt(void);
QV_EXPORT int IsValidGetSeqDLL(void);
QV_EXPORT int IsValidFile(const char* fileName, QvWindow owner);
QV_EXPORT int InitGetSeq(const char* fileName, QvWindow owner, int mode);
QV_EXPORT int GetSeqNumSeqs(void);
QV_EXPORT long GetSeqMaxLength(void);
QV_EXPORT const char* GetSeqNameByNum(int seqNum);
QV_EXPORT int GetSeqByNum(int seqNum, char* buffer);
QV_EXPORT double GetAct(int seqNum);
QV_EXPORT int GetGroup(int seqNum);
QV_EXPORT int FinishGetSeq(void);
QV_EXPORT const char* GetSeqFullNameByNum(int seqNum);
QV_EXPORT const char* GetAlignmentAnnotations(void);
QV_EXPORT const char* GetSeqAnnotationsByNum(int seqNum);

#ifdef __cplusplus
}
#endif

#endif
