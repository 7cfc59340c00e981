// Entries of the CLUSTAL V export filter library wraln.
#include "clustal_writer.h"
#include "export_filter.h"

namespace {
constexpr const char* kCaption = "CLUSTAL V Export Module";
}

extern "C" {

QV_EXPORT const char* GetIniEntry(void)
{
    // The text is a string literal, so the pointer stays good while the library is loaded and the
    // caller must not free it.
    return "ClustalV files";
}

QV_EXPORT const char* GetDefExt(void)
{
    return "aln";
}

QV_EXPORT int IsValidSaveSeqDLL(void)
{
    return 1;
}

QV_EXPORT int SaveSeqsToFile(QvWindow owner, const char* fileName, char* const* letters,
                             char* const* names)
{
    return qv::exportframe::SaveSequences(owner, fileName, kCaption, letters, names,
                                          qv::wraln::WriteClustal);
}

QV_EXPORT int SaveSeqsToFileEx(QvWindow owner, const char* fileName, char* const* letters,
                               char* const* names, QvSaveOptions* options)
{
    // The options go no further than this overload of SaveSequences: WriteClustal has no parameter
    // for them. Both save entries pass the same writer and hand the result back unchanged.
    return qv::exportframe::SaveSequences(owner, fileName, kCaption, letters, names, options,
                                          qv::wraln::WriteClustal);
}
}
