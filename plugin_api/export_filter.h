/* The contract between the program and an export filter library: the entries it exports by
   name and their types. Plain C; the program and every export filter include it. */
#ifndef QV_EXPORT_FILTER_H
#define QV_EXPORT_FILTER_H

#include "qv_export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Entry names the host looks up. */
#define QV_EXPORT_ENTRY_GETINIENTRY "GetIniEntry"
#define QV_EXPORT_ENTRY_GETDEFEXT "GetDefExt"
#define QV_EXPORT_ENTRY_ISVALID "IsValidSaveSeqDLL"
#define QV_EXPORT_ENTRY_SAVE "SaveSeqsToFile"
/* Optional: the save with options and a report (QvSaveSeqsToFileExFn). */
#define QV_EXPORT_ENTRY_SAVE_EX "SaveSeqsToFileEx"

/* The file-type text offered for the settings entry (static storage of the library). */
typedef const char* (*QvGetIniEntryFn)(void);
/* The default extension without the dot (static storage of the library). */
typedef const char* (*QvGetDefExtFn)(void);
/* Always 1 for an export filter. */
typedef int (*QvIsValidSaveSeqDLLFn)(void);
/* Writes the sequences into fileName. letters and names are parallel lists of malloc'd
   NUL-terminated texts, each list ending in a null pointer; the host owns them. The number of
   sequences written is the number of leading positions where both lists hold a text.
   Returns 1 when the file was written completely, 0 when it was not (a message was shown);
   a file that was there before a failed save is left unchanged. */
typedef int (*QvSaveSeqsToFileFn)(QvWindow owner, const char* fileName, char* const* letters,
                                  char* const* names);

/* What the host asks of a save and what the filter tells back. The host zero-fills it and sets
   structSize; a filter reads only the members structSize covers. */
typedef struct QvSaveOptions {
    int structSize;     /* sizeof(QvSaveOptions) of the host */
    int seedLayout;     /* 1: the older line ends (CR LF) and layouts instead of the ones
                           other programs read */
    char warning[1024]; /* set by the filter after a save that had to change or leave out a
                           name, letter or row: one line with the count and the first example,
                           for the host to show once; empty otherwise */
    /* Added later; a filter reads them only when structSize covers them, and an older host's
       smaller structSize leaves them unread. The annotation lines of the alignment and of
       each row, in the channel text of import_filter.h (QV_ANNOTATION_*): */
    const char* alignmentAnnotations;  /* the alignment's lines (GF, GC), or null */
    const char* const* rowAnnotations; /* parallel to letters: each row's lines (GS, GR), the
                                          list or any entry null for none */
    int annotationsWritten;            /* set to 1 by a filter that wrote the lines; a host
                                          says which it left out when it stays 0 */
} QvSaveOptions;

/* As QvSaveSeqsToFileFn, with options; the filter shows no warning itself but puts it in
   options->warning (messages about failures are shown as before). A null options means the
   defaults, and the warning is then shown by the filter as SaveSeqsToFile does. */
typedef int (*QvSaveSeqsToFileExFn)(QvWindow owner, const char* fileName, char* const* letters,
                                    char* const* names, QvSaveOptions* options);

#ifdef QV_EXPORT_FILTER_LIBRARY
/* Declarations for the filter libraries themselves. */
QV_EXPORT const char* GetIniEntry(void);
QV_EXPORT const char* GetDefExt(void);
QV_EXPORT int IsValidSaveSeqDLL(void);
QV_EXPORT int SaveSeqsToFile(QvWindow owner, const char* fileName, char* const* letters,
                             char* const* names);
/* Only in the filters that offer it. */
QV_EXPORT int SaveSeqsToFileEx(QvWindow owner, const char* fileName, char* const* letters,
                               char* const* names, QvSaveOptions* options);
#endif

#ifdef __cplusplus
}
#endif

#endif
