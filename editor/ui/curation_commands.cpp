// The editor's curation commands and the status-line notes they leave.
#include "curation_commands.h"

#include "edit_window.h"
#include "message_ids.h"
#include "string_table.h"

#include <string>

namespace qv {

namespace {

// Only stores the text in the window; it appears when RefreshStatusLine next runs, so a command
// can leave its note before the window is brought up to date.
void Note(EditWindow& w, int textId, const std::string& a1 = {}, const std::string& a2 = {},
          const std::string& a3 = {})
{
    w.NoteStatusText(
        QString::fromUtf8(LoadText(textId, a1.c_str(), a2.c_str(), a3.c_str()).c_str()));
}

// Six significant digits without trailing zeros: 0.9 gives "0.9", where std::to_string would give
// "0.900000".
std::string Number(double v)
{
    return QString::number(v, 'g', 6).toStdString();
}

}  // namespace

int DeleteGapsInSelectionCommand(EditWindow& w)
{
    return w.Doc().DeleteGapsInSelection();
}

int SlideSelectionCommand(EditWindow& w, int dir)
{
    return w.Doc().SlideSelection(dir);
}

int SortRowsCommand(EditWindow& w, AlignmentDoc::RowOrder order)
{
    AlignmentDoc& d = w.Doc();
    // A refused sort returns 0 and leaves no note, unlike the removals below.
    if (!d.SortRows(order))
        return 0;
    // In group mode the note counts the group's rows, otherwise the whole alignment's.
    const int sorted = d.bGroupMode() ? d.nGroupCount() : d.nSeqCount();
    Note(w, MsgRowsSorted, std::to_string(sorted));
    return 1;
}

int RemoveColumnsCommand(EditWindow& w, bool gapOnly, double maxGapFraction)
{
    AlignmentDoc& d = w.Doc();
    // Read before the removal, which can shorten the longest row.
    const int width = d.nMaxLength();
    const std::vector<int> gone = d.RemoveColumns(gapOnly, maxGapFraction);
    if (gone.empty()) {
        Note(w, MsgNoColumnsRemoved);
        return 0;
    }
    // Columns count from 0 in the document but from 1 in the note, so column 0 is reported as 1.
    Note(w, MsgColumnsRemoved, std::to_string(gone.size()), std::to_string(width),
         std::to_string(gone.front() + 1));
    return 1;
}

int RemoveRedundantCommand(EditWindow& w, double maxIdentity, KeepRow keep)
{
    const std::vector<std::string> gone = w.Doc().RemoveRedundantRows(maxIdentity, keep);
    if (gone.empty()) {
        Note(w, MsgNoRowsRemoved, Number(maxIdentity));
        return 0;
    }
    Note(w, MsgRowsRemoved, std::to_string(gone.size()), Number(maxIdentity), gone.front());
    return 1;
}

}  // namespace qv
