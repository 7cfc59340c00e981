// UndoHistory: the states a document can step back to with Undo and forward to with Redo.
#pragma once

#include <deque>
#include <vector>

#include "annotations.h"
#include "length_stats.h"
#include "row_store.h"

namespace qv {

// What Undo and Redo restore: the rows (shared chunks, so a state costs only what changed
// since its neighbour), their length counts, the number of marked rows and the cursor.
struct UndoState {
    RowStore rows;
    LengthStats stats;
    int markedCount = 0;
    int curPos = 0;
    int curSeq = 0;
    AlignmentAnnotationsPtr annotations;  // the alignment's own lines
};

// With one level the history is the single snapshot that each edit replaces and Undo
// consumes, and there is nothing to redo. With more levels every recorded state is one step;
// Undo moves the present onto the redo list and a new step drops that list.
class UndoHistory {
public:
    static constexpr int kMaxLevels = 1000;

    int Levels() const { return levels_; }
    // Clamped to 1..kMaxLevels; the oldest steps beyond the new limit are dropped.
    void SetLevels(int levels);

    bool CanUndo() const { return !undo_.empty(); }
    const UndoState& Top() const { return undo_.back(); }  // only when CanUndo()
    // Redo is offered while there is a step to redo and the rows are still the ones the last
    // Undo or Redo left: any change since then (an edit, a name, a mark) ends the redo steps.
    bool CanRedo(const RowStore& current) const;

    // Records the state before a change. Inside an open step only the first record counts
    // (with more than one level); a state whose rows equal the newest one takes its place
    // instead of adding a step that would undo nothing.
    void Record(UndoState before);
    // Takes the state to restore into `out`; `present` goes onto the redo list (more than one
    // level only). Steps whose rows equal the present ones are skipped. False when none is left.
    bool Undo(UndoState present, UndoState& out);
    bool Redo(UndoState present, UndoState& out);
    void Clear();

    // Groups the records until CloseStep into one step (one drag of a name).
    void OpenStep()
    {
        stepOpen_ = true;
        stepRecorded_ = false;
    }
    void CloseStep() { stepOpen_ = false; }

private:
    void NoteRestored(const RowStore& rows) { restored_ = rows; }

    std::deque<UndoState> undo_;   // oldest first
    std::vector<UndoState> redo_;  // next Redo last
    RowStore restored_;            // the rows as the last Undo or Redo left them
    int levels_ = 1;
    bool stepOpen_ = false;
    bool stepRecorded_ = false;
};

// True when both stores hold the same rows (letters, names, marks, numbers and origins);
// chunks that are the same storage are not looked into.
bool SameRows(const RowStore& a, const RowStore& b);

}  // namespace qv
