// Add from file: the import runs to completion before the document is touched, so a failure
// part way leaves the rows exactly as they were.
#include "add_path.h"

#include "annotation_transfer.h"
#include "filter_entries.h"
#include "import_session.h"
#include "letters.h"
#include "open_path.h"

namespace qv {

Outcome AddFromFile(const HostEnv& env, const std::string& fileName, AlignmentDoc& doc, int mode)
{
    if (FilterKeys(env.settingsPath, OpenSection).empty()) {
        env.Warn(MsgOpenFilterMissing);
        return OutcomeFailed;
    }
    const int room = MaxSeqCount - doc.nSeqCount();
    // The added rows share the import's letter block, which they keep alive, as an opened
    // document's rows do: the letters are held once, not copied into the document as well.
    auto seqs = std::make_shared<ImportedSeqs>();
    ImportOffer offer;
    const Outcome r = OutcomeOfResult(
        ImportViaFilters(env, fileName, mode, room > 0 ? room : 0, AddMessages, *seqs, &offer));
    if (r != OutcomeDone)
        return r;
    ReportLeftOut(env, fileName, offer.count, seqs->Count());
    if (seqs->Count() > 0)
        doc.TakeStepSnapshot();
    const int first = doc.nSeqCount();
    const std::shared_ptr<const void> owner = seqs;
    for (int i = 0; i < seqs->Count(); ++i)
        if (!doc.AppendRow(seqs->Letters(i), seqs->Name(i), owner))
            break;
    if (seqs->HasAnnotations())
        GiveAddedAnnotations(env, fileName, *seqs, doc, first);
    doc.EndEdit(AlignmentDoc::EndGaps::Keep);  // the editor evens the ends after its command
    return OutcomeDone;
}

}  // namespace qv
