// Entries of the GCG/MSF export filter library wrmsf.
#include "export_filter.h"
#include "msf_writer.h"

namespace {
constexpr const char* kCaption = "GCG Export Module";
}

extern "C" {

QV_EXPORT const char* GetIniEntry(void)
{
    return "GCG/MSF files";
}

QV_EXPORT const char* GetDefExt(void)
{
    // The extension has no leading dot; code that joins it to a file name has to supply one.
    return "msf";
}

QV_EXPORT int IsValidSaveSeqDLL(void)
{
    return 1;
}

QV_EXPORT int SaveSeqsToFile(QvWindow owner, const char* fileName, char* const* letters,
                             char* const* names)
{
    return qv::exportframe::SaveSequences(owner, fileName, kCaption, letters, names,
                                          qv::wrmsf::WriteMsf);
}

QV_EXPORT int SaveSeqsToFileEx(QvWindow owner, const char* fileName, char* const* letters,
                               char* const* names, QvSaveOptions* options)
{
    // WriteMsf has no options parameter and takes its layout from exportframe::CurrentStyle() when
    // it runs: with seedLayout set the first line is "Quiravo2", otherwise GCG's AA or NA line.
    return qv::exportframe::SaveSequences(owner, fileName, kCaption, letters, names, options,
                                          qv::wrmsf::WriteMsf);
}
}
