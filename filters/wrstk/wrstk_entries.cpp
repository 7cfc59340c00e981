// Entries of the Stockholm export filter library wrstk.
#include "export_filter.h"
#include "stockholm_writer.h"

namespace {
// Offers the Stockholm writer through C entry points; constants describe the filter, and both save
// calls delegate to SaveSequences with WriteStockholm as the callback.
constexpr const char* kCaption = "STOCKHOLM Export Module";
}

extern "C" {

// C linkage keeps this name unmangled, so renaming an entry changes the exported symbol.
QV_EXPORT const char* GetIniEntry(void)
{
    return "Stockholm files";
}

QV_EXPORT const char* GetDefExt(void)
{
    return "sto";
}

QV_EXPORT int IsValidSaveSeqDLL(void)
{
    return 1;
}

QV_EXPORT int SaveSeqsToFile(QvWindow owner, const char* fileName, char* const* letters,
                             char* const* names)
{
    return qv::exportframe::SaveSequences(owner, fileName, kCaption, letters, names,
                                          qv::wrstk::WriteStockholm);
}

QV_EXPORT int SaveSeqsToFileEx(QvWindow owner, const char* fileName, char* const* letters,
                               char* const* names, QvSaveOptions* options)
{
    // The extra argument selects the SaveSequences overload that takes options; the writer is the
    // same, so rows are still padded to the longest.
    return qv::exportframe::SaveSequences(owner, fileName, kCaption, letters, names, options,
                                          qv::wrstk::WriteStockholm);
}
}
