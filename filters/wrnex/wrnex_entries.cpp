// Entries of the NEXUS export filter library wrnex.
#include "export_filter.h"
#include "nexus_writer.h"

namespace {
constexpr const char* kCaption = "NEXUS Export Module";
}

extern "C" {

QV_EXPORT const char* GetIniEntry(void)
{
    return "NEXUS files";
}

QV_EXPORT const char* GetDefExt(void)
{
    return "nex";
}

QV_EXPORT int IsValidSaveSeqDLL(void)
{
    return 1;
}

QV_EXPORT int SaveSeqsToFile(QvWindow owner, const char* fileName, char* const* letters,
                             char* const* names)
{
    // WriteNexus needs all sequences in one call, since NCHAR and the letters' column come from
    // the longest row and the widest token: names "a" and "b c" give tokens of 1 and 5 characters,
    // so letters start after 6 columns.
    return qv::exportframe::SaveSequences(owner, fileName, kCaption, letters, names,
                                          qv::wrnex::WriteNexus);
}

// Functions with C linkage cannot be overloaded, so the variant with options needs a name of its
// own.
QV_EXPORT int SaveSeqsToFileEx(QvWindow owner, const char* fileName, char* const* letters,
                               char* const* names, QvSaveOptions* options)
{
    return qv::exportframe::SaveSequences(owner, fileName, kCaption, letters, names, options,
                                          qv::wrnex::WriteNexus);
}
}
