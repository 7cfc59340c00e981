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

#ifdef QV_EXPORT_FILTER_LIBRARY
/* Declarations for the filter libraries themselves. */
QV_EXPORT const char* GetIniEntry(void);
QV_EXPORT const char* GetDefExt(void);
QV_EXPORT int IsValidSaveSeqDLL(void);
QV_EXPORT int SaveSeqsToFile(QvWindow owner, const char* fileName, char* const* letters,
                             char* const* names);
#endif

#ifdef __cplusplus
}
#endif

#endif
