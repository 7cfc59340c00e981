// The undo and redo steps of a document.
#include "undo_history.h"

#include <algorithm>
#include <utility>

namespace qv {

namespace {
// Keeps states in two lists, undo oldest first and redo with the next one last. Record files the
// state before a change, Undo and Redo move the present onto the opposite list, and both note the
// rows they hand out. Redo stays possible only while the current rows are, chunk by chunk, the
// same storage as those noted, so a changed chunk ends it even if its content is equal again.
bool SameStorage(const RowStore& a, const RowStore& b)
{
    if (a.size() != b.size())
        return false;
    for (int c = 0; c < a.ChunkCount(); ++c)
        if (!a.SameChunk(b, c))
            return false;
    return true;
}
}  // namespace

bool SameRows(const RowStore& a, const RowStore& b)
{
    const int n = a.size();
    if (n != b.size())
        return false;
    for (int c = 0; c < a.ChunkCount(); ++c) {
        if (a.SameChunk(b, c))
            continue;
        const int end = std::min(n, (c + 1) * RowStore::kChunk);
        for (int i = c * RowStore::kChunk; i < end; ++i) {
            const SeqEntry& x = a[i];
            const SeqEntry& y = b[i];
            if (x.sLetters != y.sLetters || x.sName != y.sName || x.bMarked != y.bMarked ||
                x.nNumber != y.nNumber || x.nOrigin != y.nOrigin)
                return false;
        }
    }
    return true;
}

void UndoHistory::SetLevels(int levels)
{
    levels_ = std::clamp(levels, 1, kMaxLevels);
    while (static_cast<int>(undo_.size()) > levels_)
        undo_.pop_front();
    if (levels_ == 1)
        redo_.clear();
    // The next redo is last, so the front holds the farthest steps: with five steps and a limit of
    // three, the first two go.
    if (static_cast<int>(redo_.size()) > levels_)
        redo_.erase(redo_.begin(), redo_.end() - levels_);
    if (redo_.empty())
        restored_ = RowStore{};
}

bool UndoHistory::CanRedo(const RowStore& current) const
{
    return !redo_.empty() && SameStorage(current, restored_);
}

void UndoHistory::Record(UndoState before)
{
    redo_.clear();
    restored_ = RowStore{};
    if (levels_ == 1) {
        undo_.clear();
        undo_.push_back(std::move(before));
        return;
    }
    // Later records of an open step are dropped, so the step keeps the state before its first
    // change.
    if (stepOpen_) {
        if (stepRecorded_)
            return;
        stepRecorded_ = true;
    }
    if (!undo_.empty() && SameRows(undo_.back().rows, before.rows)) {
        undo_.back() = std::move(before);  // the last step changed nothing
        return;
    }
    undo_.push_back(std::move(before));
    if (static_cast<int>(undo_.size()) > levels_)
        undo_.pop_front();
}

bool UndoHistory::Undo(UndoState present, UndoState& out)
{
    if (levels_ == 1) {
        if (undo_.empty())
            return false;
        out = std::move(undo_.back());
        Clear();
        return true;
    }
    // Steps equal to the present would seem to do nothing, so they are discarded for good, even
    // when none is left.
    while (!undo_.empty() && SameRows(undo_.back().rows, present.rows))
        undo_.pop_back();
    if (undo_.empty())
        return false;
    // Rows changed since the last restore make the old redo steps stale; they must go before the
    // present is pushed.
    if (!CanRedo(present.rows))
        redo_.clear();
    out = std::move(undo_.back());
    undo_.pop_back();
    redo_.push_back(std::move(present));
    NoteRestored(out.rows);
    return true;
}

bool UndoHistory::Redo(UndoState present, UndoState& out)
{
    if (!CanRedo(present.rows))
        return false;
    out = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back(std::move(present));
    if (static_cast<int>(undo_.size()) > levels_)
        undo_.pop_front();
    NoteRestored(out.rows);
    return true;
}

void UndoHistory::Clear()
{
    undo_.clear();
    redo_.clear();
    restored_ = RowStore{};
}

}  // namespace qv
