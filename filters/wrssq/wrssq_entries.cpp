// Entries of the Pearson export filter library wrssq.
#include "export_filter.h"
#include "pearson_writer.h"

namespace {
// Connects the C entry points to WritePearson: the descriptive ones return constants, while both
// save calls pass the caller's arrays to SaveSequences and return its result unchanged.
constexpr const char* kCaption = "PEARSON Export Module";
}

extern "C" {

QV_EXPORT const char* GetIniEntry(void)
{
    // A literal lives as long as the library stays loaded, so callers must not free it.
    return "PEARSON files";
}

QV_EXPORT const char* GetDefExt(void)
{
    return "ssq";
}

QV_EXPORT int IsValidSaveSeqDLL(void)
{
    return 1;
}

QV_EXPORT int SaveSeqsToFile(QvWindow owner, const char* fileName, char* const* letters,
                             char* const* names)
{
    // WritePearson leaves out sequences without letters, so the file can hold fewer records than
    // the arrays.
    return qv::exportframe::SaveSequences(owner, fileName, kCaption, letters, names,
                                          qv::wrssq::WritePearson);
}

QV_EXPORT int SaveSeqsToFileEx(QvWindow owner, const char* fileName, char* const* letters,
                               char* const* names, QvSaveOptions* options)
{
    return qv::exportframe::SaveSequences(owner, fileName, kCaption, letters, names, options,
                                          qv::wrssq::WritePearson);
}
}
