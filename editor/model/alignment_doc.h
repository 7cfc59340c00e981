// AlignmentDoc: one open alignment, its cursor, selection, group mode, undo and saved state,
// and every edit and sequence command that works on it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "annotation_rows.h"
#include "column_stats.h"
#include "curation_rules.h"
#include "display_switches.h"
#include "doc_observer.h"
#include "length_stats.h"
#include "letters.h"
#include "row_store.h"
#include "seq_entry.h"
#include "undo_history.h"

namespace qv {

// Modifier keys held while a key, click or command arrives.
struct Mods {
    bool shift = false;
    bool ctrl = false;
    bool mouseSelecting = false;  // mouse mode 3 with the left button down
};

// The normalised selected block: rows r0..r1 inclusive, positions p0..p1-1.
struct Block {
    int r0 = -1, r1 = -1, p0 = -1, p1 = -1;
};

class AlignmentDoc {
public:
    AlignmentDoc();
    // Rows from NULL-terminated lists as the import path hands them over; names may be
    // shorter than letters (missing names read empty). Rows beyond MaxSeqCount are dropped.
    // With textOwner, the texts live in blocks it keeps alive: the rows share them instead of
    // copying each one (a large import then holds its letters once).
    AlignmentDoc(const char* const* letters, const char* const* names, std::string fileName = {},
                 std::shared_ptr<const void> textOwner = {});
    AlignmentDoc(const std::vector<std::string>& letters, const std::vector<std::string>& names,
                 std::string fileName = {});

    AlignmentDoc(const AlignmentDoc&) = delete;
    AlignmentDoc& operator=(const AlignmentDoc&) = delete;

    void SetObserver(DocObserver* o) { obs_ = o ? o : &silent_; }

    // --- read access ---
    int nSeqCount() const { return rows_.size(); }
    int nMaxLength() const { return maxLength_; }
    bool HasRows() const { return rows_.size() > 0; }
    const SeqEntry& Entry(int row) const { return rows_[row]; }
    bool bCanUndo() const { return history_.CanUndo(); }
    bool bCanRedo() const { return history_.CanRedo(rows_); }
    int nUndoLevels() const { return history_.Levels(); }
    bool bGroupMode() const { return groupMode_; }
    int nGroupCount() const { return groupCount_; }
    int nMaxNameLen() const { return maxNameLen_; }
    int MarkedCount() const { return markedCount_; }
    bool HasSelection() const;    // a non-empty selection
    Block SelectedBlock() const;  // rows clamped to existing rows
    int ResidueNumber(int row, int pos) const;
    // Letter counts per column, brought up to date with the rows on every call (the first
    // call counts every row; from then on each edit's end keeps them current).
    const ColumnStats& Columns() const
    {
        columns_.Sync(rows_);
        return columns_;
    }

    // --- rows ---
    // How an edit ends when automatic end gaps are on: Even evens the rows' ends, Keep leaves
    // them as the edit left them.
    enum class EndGaps { Even, Keep };
    // Where every change of the rows ends: rows are cut to MaxSeqLength, the lengths
    // recalculated and, with automatic end gaps on and Even, the rows padded and their common
    // end gaps removed. The edits and commands end here themselves; a part that changed rows
    // through the row setters below ends its change with one call.
    void EndEdit(EndGaps endGaps = EndGaps::Even);
    void SwapRows(int a, int b);
    void TakeUndoSnapshot();
    int Undo();
    int Redo();
    // How many undo steps are kept (1..1000; 1 is a single snapshot and no redo).
    void SetUndoLevels(int levels) { history_.SetLevels(levels); }
    // For changes that take no snapshot with one level (adding rows, a name, shifting one row):
    // with more levels they are undone as a step of their own.
    void TakeStepSnapshot();
    // Snapshots between these two make one undo step (one drag of a name, however many
    // exchanges it makes); with one level each still replaces the last.
    void BeginUndoStep() { history_.OpenStep(); }
    void EndUndoStep() { history_.CloseStep(); }
    void TakeSavedSnapshot();
    bool IsModified() const;
    // Pads every row (in group mode with automatic end gaps off, the group's rows) to
    // nMaxLength, as printing wants; with automatic end gaps off it is a step of its own.
    void PadToMaxLength();
    // With automatic end gaps on, pads the rows and removes their common end gaps.
    void TrimCommonEndGaps();
    int SetGroupMode(bool on, Mods mods = {});
    // Puts row from[i] at place i (from must hold every row once); marks, numbers and origins
    // travel with their rows. Used when another part (an additional function) reordered rows.
    void ReorderRows(const std::vector<int>& from);
    // In group mode, gathers the marked rows at the top again (each part in its present order),
    // after another part changed marks or order; the rows keep their origins, so switching
    // group mode off still restores the order from before it was switched on. Group mode ends
    // when no row is marked any more. Nothing happens outside group mode.
    void RegroupRows();
    // Rows in the order of a tree's leaves, as one undo step: the rows whose nNumber the list
    // holds come in its order, the others follow as they stand; in group mode the marked rows
    // stay at the top (each part in the list's order). 1 when the order changed.
    int SortRowsByNumbers(const std::vector<int>& numbers);
    // Marks exactly the rows whose nNumber the list holds (a clade of a tree); not in group
    // mode. 1 when done.
    int MarkOnlyNumbers(const std::vector<int>& numbers);
    void ClearSelection();
    void SelectInRow(int row, int fromPos, int toPos);
    void SelectResidues(int row, int fromRes, int toRes);
    // Changes used by other editor parts (paste, names, adding, aligning); no undo of their own.
    // nMaxLength follows at once; the part ends its change with EndEdit.
    void SetLetters(int row, std::string_view text);
    void SetName(int row, std::string_view name);
    // 0 at capacity. With textOwner, the letters live in a block it keeps alive and the row
    // shares them instead of copying (an added large file then holds its letters once).
    int AppendRow(std::string_view letters, std::string_view name,
                  const std::shared_ptr<const void>& textOwner = {});
    void SetMarked(int row, bool marked);

    // --- letter edits (1 when something changed or the key was handled) ---
    int InsertAtCursor(char ch, Mods mods = {});
    int DeleteLeft();
    int DeleteAtCursor(Mods mods = {});
    int DeleteBlock();
    int ShiftRow(int dir);
    int MoveCursor(int dx, int dy, Mods mods = {});
    // Inserts clipboard text line by line (CR LF or LF) into the rows from the cursor row down,
    // at the cursor column; lines beyond the last row are ignored. Cursor and selection stay.
    int Paste(std::string_view text);

    // --- sequence commands ---
    int ToggleMark(int row);
    int MarkAll(int how);  // 1 mark, 0 unmark, -1 invert
    int DeleteMarked();
    int AddEmptySeq();
    int RemoveGaps();
    int RemoveUnknown();
    int ReplaceUnknown();
    int ToUpperCase();
    int AddGapsToCEnd();
    int MoveSeq(int commandId);  // 1401-1404 on nMouseSeq
    // Runs an Edit or Sequence command with the follow-up steps of its menu entry.
    int ExecuteCommand(int commandId, Mods mods = {});

    // --- curation: selection edits, column and row clean-up, sorting ---
    // The rows the selection edits work on: in group mode the group's rows, otherwise the
    // selected rows; empty without a selected block of at least one column.
    std::vector<int> SelectionRows() const;
    // The residues of each row of the selection close up to its left edge and the freed places
    // at its right edge become gaps; nothing outside the block moves. 0 when nothing moved.
    int DeleteGapsInSelection();
    // Moves the selected block one column left (dir -1) or right (1): in every row the gap
    // beside the block moves to its other side and the selection follows. When a row has no
    // gap there the block stays and the status line says so (0).
    int SlideSelection(int dir);
    // Puts blocks (one per row of SelectionRows, in that order) in place of the selected
    // columns. A block wider than the selection gets columns of gaps in the other rows at the
    // selection's right edge, a narrower one is padded with gaps, so every column outside
    // stays in register. The selection covers the new block. One undo step; 0 when refused.
    int ReplaceSelectedBlock(const std::vector<std::string>& blocks);
    // Removes the columns ColumnsToRemove (curation_rules.h) names for every row; returns them
    // (positions before the removal). One undo step when any goes.
    std::vector<int> RemoveColumns(bool gapOnly, double maxGapFraction);
    // Removes the rows RedundantRows names; in group mode only the group's rows are judged and
    // removed. Returns the names of the rows that went. One undo step when any goes.
    std::vector<std::string> RemoveRedundantRows(double maxIdentity, KeepRow keep);
    enum class RowOrder { Name, UngappedLength, IdentityToCurrent };
    // Sorts the rows (in group mode the group's rows) by name (case ignored first), by residue
    // count (longest first) or by identity to the cursor's row (most identical first); ties
    // keep their order and the cursor stays on its row. One undo step; 0 when nothing moved.
    int SortRows(RowOrder order);

    // --- cursor, selection, mouse cell and display switches ---
    int nCurPos() const { return nCurPos_; }
    int nCurSeq() const { return nCurSeq_; }
    int nSelStartPos() const { return nSelStartPos_; }
    int nSelStartSeq() const { return nSelStartSeq_; }
    int nSelEndPos() const { return nSelEndPos_; }
    int nSelEndSeq() const { return nSelEndSeq_; }
    int nUndoCurPos() const { return nUndoCurPos_; }
    int nUndoCurSeq() const { return nUndoCurSeq_; }
    int nMousePos() const { return nMousePos_; }
    int nMouseSeq() const { return nMouseSeq_; }
    const DisplaySwitches& Display() const { return display_; }
    int bColouring() const { return display_.bColouring; }
    int bViewDiff() const { return display_.bViewDiff; }
    int bOnlyUpper() const { return display_.bOnlyUpper; }
    int bDeleteEnable() const { return display_.bDeleteEnable; }
    int bInsertEnable() const { return display_.bInsertEnable; }
    int bAddGaps() const { return display_.bAddGaps; }
    int bShowConsensus() const { return display_.bShowConsensus; }
    const int (&aLetterColour() const)[kLetterClassCount] { return display_.aLetterColour; }
    const std::string& sSchemeName() const { return display_.sSchemeName; }
    const std::string& sFileName() const { return sFileName_; }
    // The computed annotation rows over the present rows, read from the letter counts
    // (Columns): counted on first use, then kept up to date by every edit.
    AnnotationRows& ComputedRows() const
    {
        computed_.Follow(Columns(), nMaxLength());
        return computed_;
    }
    // The alignment's own annotation lines from its file (never null).
    const AlignmentAnnotations& Annotations() const { return *annotations_; }
    // Gives the document the annotation lines its file held (the open path does so before the
    // document is shown): the alignment's, and each row's by row (null for none).
    void SetFileAnnotations(AlignmentAnnotations alignment, std::vector<RowAnnotationsPtr> rows);
    // A row's own annotation lines, for rows added from a file (no undo step of its own).
    void SetRowAnnotations(int row, RowAnnotationsPtr annotations);
    // True once the document was given the switches and undo depth of the settings (the open
    // path does so for every document it builds).
    bool HasSettings() const { return hasSettings_; }

    // Puts the cursor at pos in row seq: the row is kept within the rows (0 without rows), the
    // position within 0..nMaxLength.
    void SetCursor(int pos, int seq);
    // Sets the selected block from its anchor (start) to its moving end. A start position of
    // -1 clears the selection; otherwise positions are kept non-negative and rows within the
    // rows. A block may reach past the rows' ends (rows shortened under it keep it).
    void SetSelection(int startPos, int startSeq, int endPos, int endSeq);
    // The cell under the mouse, as the window computed it from a click (not clamped: a click
    // left of the letters gives a position before the first visible one).
    void SetMouseCell(int pos, int seq);
    // Brings a selection within the rows and positions 0..nMaxLength (after a region was chosen).
    void ClampSelection();
    void SetDisplay(const DisplaySwitches& d) { display_ = d; }
    void SetDisplayFromSettings(const DisplaySwitches& d, int undoLevels)
    {
        display_ = d;
        SetUndoLevels(undoLevels);
        hasSettings_ = true;
    }
    void SetColouring(int on) { display_.bColouring = on; }
    void SetViewDiff(int on) { display_.bViewDiff = on; }
    void SetOnlyUpper(int on) { display_.bOnlyUpper = on; }
    void SetDeleteEnable(int on) { display_.bDeleteEnable = on; }
    void SetInsertEnable(int on) { display_.bInsertEnable = on; }
    void SetAddGaps(int on) { display_.bAddGaps = on; }
    void SetShowConsensus(int on) { display_.bShowConsensus = on; }
    void SetLetterColour(int letterClass, int colour)
    {
        display_.aLetterColour[letterClass] = colour;
    }
    void SetSchemeName(std::string name) { display_.sSchemeName = std::move(name); }
    void SetShadeThreshold(int percent) { display_.nShadeThreshold = percent; }
    void SetFileName(std::string name) { sFileName_ = std::move(name); }

private:
    // The rows as last saved.
    struct Snapshot {
        bool held = false;
        RowStore rows;
    };

    void Build(int count, const char* const* letters, const char* const* names,
               const std::vector<std::string>* vl, const std::vector<std::string>* vn,
               const std::shared_ptr<const void>& textOwner);
    void AddStats(const SeqEntry& e) { stats_.Add(e.sLetters.size(), e.sLetters.ContentEnd()); }
    void RemoveStats(const SeqEntry& e)
    {
        stats_.Remove(e.sLetters.size(), e.sLetters.ContentEnd());
    }
    // Applies f to the letters of a row, keeping the length statistics and the row's
    // annotation lines right (the letter counts follow at the edit's end). endGapsOnly says f
    // only adds or removes gaps at the row's end.
    template <class F> void EditLetters(int row, F&& f, [[maybe_unused]] bool endGapsOnly = false)
    {
        SeqEntry& e = rows_.Mut(row);
        stats_.Remove(e.sLetters.size(), e.sLetters.ContentEnd());
        const bool lines = e.annotations && !e.annotations->residueLines.empty();
        if (lines) {
            const std::string before = e.sLetters.str();
            f(e.sLetters);
            FollowRowAnnotations(e, before);
        } else {
            f(e.sLetters);
        }
        stats_.Add(e.sLetters.size(), e.sLetters.ContentEnd());
    }
    // Keeps a row's residue-wise annotation lines on their residues after its letters changed.
    static void FollowRowAnnotations(SeqEntry& e, const std::string& before);
    // Keeps the column-wise annotation lines on their columns when an edit of rows first..last
    // inserted (n > 0) or erased (n < 0) |n| columns at `at`: only an edit of every row moves
    // the alignment's columns.
    void ColumnsChanged(int first, int last, int at, int n);
    // Ends the edit it is declared in on every way out of it.
    class EditEnd {
    public:
        explicit EditEnd(AlignmentDoc& d, EndGaps g = EndGaps::Even) : d_(d), g_(g) {}
        EditEnd(const EditEnd&) = delete;
        EditEnd& operator=(const EditEnd&) = delete;
        ~EditEnd() { d_.EndEdit(g_); }

    private:
        AlignmentDoc& d_;
        EndGaps g_;
    };

    void RecalcMaxLength();
    void CutToCapacity();
    void PadRows();
    void EditedRows(int& first, int& last) const;
    // With deletion of letters off, whether a letter stands at `at` in rows first..last (the
    // refusal is shown); removing column `at` of those rows, repainted, answers 1.
    bool DeletionRefused(int first, int last, int at);
    int EraseColumn(int first, int last, int at);
    void ClampCursor();
    bool ScopeOf(int& r0, int& r1, int& p0, int& p1) const;
    template <class Pred> bool DeleteInScope(Pred&& drop);
    int RemoveCommand(bool gaps);
    void ReplaceRows(RowStore rows);
    void NotifyMaxLength();
    UndoState CurrentState() const;
    void Restore(UndoState s);

    int nCurPos_ = 0, nCurSeq_ = 0;
    int nSelStartPos_ = -1, nSelStartSeq_ = -1, nSelEndPos_ = -1, nSelEndSeq_ = -1;
    int nUndoCurPos_ = 0, nUndoCurSeq_ = 0;
    int nMousePos_ = 0, nMouseSeq_ = 0;
    DisplaySwitches display_;
    bool hasSettings_ = false;
    std::string sFileName_;
    RowStore rows_;
    LengthStats stats_;
    mutable ColumnStats columns_;
    UndoHistory history_;
    Snapshot saved_;
    int maxLength_ = 0;
    int maxNameLen_ = 0;
    int markedCount_ = 0;
    bool groupMode_ = false;
    int groupCount_ = 0;
    AlignmentAnnotationsPtr annotations_ = std::make_shared<const AlignmentAnnotations>();
    mutable AnnotationRows computed_;
    DocObserver silent_;
    DocObserver* obs_ = &silent_;
};

}  // namespace qv
