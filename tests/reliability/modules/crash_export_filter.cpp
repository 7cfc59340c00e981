// An export filter on the writers' shared frame that aborts in the middle of writing: the
// first sequence has reached the disk (in the file the frame writes beside the target) when
// the library calls abort().
#include <cstdlib>

#include "export_filter.h"
#include "export_frame.h"

namespace {

void WriteHalfThenAbort(qv::exportframe::OutBuffer& out,
                        std::span<const qv::exportframe::SeqText> seqs)
{
    for (const auto& s : seqs) {
        out.Put(">");
        out.Put(s.name);
        out.Put("\n");
        out.Put(s.letters);
        out.Put("\n");
        out.Flush();
        std::abort();
    }
}

}  // namespace

extern "C" {
QV_EXPORT const char* GetIniEntry(void)
{
    return "Crash test files";
}
QV_EXPORT const char* GetDefExt(void)
{
    return "crash";
}
QV_EXPORT int IsValidSaveSeqDLL(void)
{
    return 1;
}

QV_EXPORT int SaveSeqsToFile(QvWindow owner, const char* fileName, char* const* letters,
                             char* const* names)
{
    return qv::exportframe::SaveSequences(owner, fileName, "Crash Export Module", letters, names,
                                          WriteHalfThenAbort);
}
}
