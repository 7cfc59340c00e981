// An export filter for the hosting tests that is not valid: one variant answers 0 to
// IsValidSaveSeqDLL, the other lacks SaveSeqsToFile.
#include "export_filter.h"

#ifndef QVT_VALID_SAVE
#define QVT_VALID_SAVE 1
#endif

extern "C" {
QV_EXPORT const char* GetIniEntry(void)
{
    return "QVTEST files";
}
QV_EXPORT const char* GetDefExt(void)
{
    return "qvt";
}
QV_EXPORT int IsValidSaveSeqDLL(void)
{
    return QVT_VALID_SAVE;
}
#ifndef QVT_OMIT_SAVE
QV_EXPORT int SaveSeqsToFile(QvWindow, const char*, char* const*, char* const*)
{
    return 1;
}
#endif
}
