// Entries of the NEXUS export filter library wrnex.
#include "export_filter.h"
#include "name_changes.h"
#include "nexus_writer.h"

namespace {
constexpr const char* kCaption = "NEXUS Export Module";
}

extern "C" {

QV_EXPORT const char* GetIniEntry(void) { return "NEXUS files"; }

QV_EXPORT const char* GetDefExt(void) { return "nex"; }

QV_EXPORT int IsValidSaveSeqDLL(void) { return 1; }

QV_EXPORT int SaveSeqsToFile(QvWindow owner, const char* fileName, char* const* letters,
                             char* const* names)
{
    // Once the file is written, the names it holds otherwise than the document are told.
    return qv::exportframe::SaveTellingNames(owner, fileName, kCaption, letters, names, qv::wrnex::WriteNexus,
                                             qv::wrnex::NexusNames, "NEXUS");
}
}
