// The exported C entries of an import filter library, compiled into every filter library
// and forwarding to its one ImportState over the library's own format hooks.
#include "import_entries.h"
#include "entry_barrier.h"
#include "import_filter.h"

namespace qv::reader {

ImportState& TheImportState()
{
    // Constructed after the format it refers to, so it is destroyed first at unload.
    static ImportState state(ThisReaderFormat());
    return state;
}

}  // namespace qv::reader

using qv::entry::Barrier;
using qv::reader::TheImportState;
using qv::reader::ThisReaderFormat;

extern "C" {

QV_EXPORT const char* GetIniEntry(void)
{
    return Barrier("", [] { return ThisReaderFormat().Texts().iniEntry; });
}
QV_EXPORT const char* GetDefExt(void)
{
    return Barrier("", [] { return ThisReaderFormat().Texts().defExt; });
}
QV_EXPORT int IsValidGetSeqDLL(void)
{
    return 1;
}

QV_EXPORT int IsValidFile(const char* fileName, QvWindow owner)
{
    return Barrier(0, [&] { return TheImportState().IsValidFile(fileName, owner); });
}

QV_EXPORT int InitGetSeq(const char* fileName, QvWindow owner, int mode)
{
    return Barrier(-1, [&] { return TheImportState().InitGetSeq(fileName, owner, mode); });
}

QV_EXPORT int GetSeqNumSeqs(void)
{
    return Barrier(0, [] { return TheImportState().GetSeqNumSeqs(); });
}
QV_EXPORT long GetSeqMaxLength(void)
{
    return Barrier(0L, [] { return TheImportState().GetSeqMaxLength(); });
}
QV_EXPORT const char* GetSeqNameByNum(int seqNum)
{
    return Barrier("", [&] { return TheImportState().GetSeqNameByNum(seqNum); });
}
QV_EXPORT int GetSeqByNum(int seqNum, char* buffer)
{
    return Barrier(0, [&] { return TheImportState().GetSeqByNum(seqNum, buffer); });
}
QV_EXPORT double GetAct(int)
{
    return 0.0;
}
QV_EXPORT int GetGroup(int)
{
    return 1;
}
QV_EXPORT int FinishGetSeq(void)
{
    return Barrier(0, [] { return TheImportState().FinishGetSeq(); });
}
QV_EXPORT const char* GetSeqFullNameByNum(int seqNum)
{
    return Barrier("", [&] { return TheImportState().GetSeqFullNameByNum(seqNum); });
}
QV_EXPORT const char* GetAlignmentAnnotations(void)
{
    return Barrier("", [] { return TheImportState().GetAlignmentAnnotations(); });
}
QV_EXPORT const char* GetSeqAnnotationsByNum(int seqNum)
{
    return Barrier("", [&] { return TheImportState().GetSeqAnnotationsByNum(seqNum); });
}

}  // extern "C"
