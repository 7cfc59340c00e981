// Entries of the PHYLIP export filter library wrphy.
#include "export_filter.h"
#include "phylip_writer.h"

namespace {
// Exposes the PHYLIP writer through C entry points: three return fixed answers about the filter,
// and the two save calls forward their arguments with this caption to SaveSequences, passing
// WritePhylip as the function that lays out the text.
constexpr const char* kCaption = "PHYLIP Export Module";
}

extern "C" {

QV_EXPORT const char* GetIniEntry(void)
{
    return "PHYLIP files";
}

QV_EXPORT const char* GetDefExt(void)
{
    // Given without a leading dot.
    return "phy";
}

QV_EXPORT int IsValidSaveSeqDLL(void)
{
    return 1;
}

QV_EXPORT int SaveSeqsToFile(QvWindow owner, const char* fileName, char* const* letters,
                             char* const* names)
{
    return qv::exportframe::SaveSequences(owner, fileName, kCaption, letters, names,
                                          qv::wrphy::WritePhylip);
}

// Differs from SaveSeqsToFile only in handing options on, unexamined here.
QV_EXPORT int SaveSeqsToFileEx(QvWindow owner, const char* fileName, char* const* letters,
                               char* const* names, QvSaveOptions* options)
{
    return qv::exportframe::SaveSequences(owner, fileName, kCaption, letters, names, options,
                                          qv::wrphy::WritePhylip);
}
}
