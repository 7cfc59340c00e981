// Edits of the selected block: closing up its gaps, sliding it one column and putting an
// aligned block in its place.
#include <algorithm>
#include <string>
#include <vector>

#include "alignment_doc.h"

namespace qv {

namespace {

// The row's text, at least `width` long (places past its end read as gaps).
std::string Padded(const SeqText& t, int width)
{
    std::string s = t.str();
    if (static_cast<int>(s.size()) < width)
        s.resize(static_cast<size_t>(width), GapChar);
    return s;
}

// Cuts the end gaps an edit added past the row's former length, never a residue.
void KeepLength(std::string& s, int oldLength)
{
    while (static_cast<int>(s.size()) > oldLength && IsGap(s.back()))
        s.pop_back();
}

}  // namespace

std::vector<int> AlignmentDoc::SelectionRows() const
{
    std::vector<int> rows;
    if (!HasRows() || !HasSelection())
        return rows;
    const Block b = SelectedBlock();
    if (b.p1 <= b.p0)
        return rows;
    int first = b.r0, last = b.r1;
    if (groupMode_) {
        first = 0;
        last = std::min(groupCount_, nSeqCount()) - 1;
    }
    for (int r = first; r <= last; ++r)
        rows.push_back(r);
    return rows;
}

int AlignmentDoc::DeleteGapsInSelection()
{
    const EditEnd end(*this);
    const std::vector<int> rows = SelectionRows();
    if (rows.empty()) {
        obs_->ShowStatusText(MsgNoSelection);
        return 0;
    }
    const Block b = SelectedBlock();
    bool changed = false;
    for (int r : rows) {
        const SeqText& t = rows_[r].sLetters;
        const int stop = std::min(b.p1, t.size());
        if (stop <= b.p0)
            continue;
        std::string s = t.str();
        std::stable_partition(s.begin() + b.p0, s.begin() + stop, [](char c) { return !IsGap(c); });
        if (s == t.str())
            continue;
        if (!changed)
            TakeUndoSnapshot();
        changed = true;
        EditLetters(r, [&](SeqText& text) { text.Assign(s); });
        obs_->InvalidateRow(r);
    }
    if (!changed)
        obs_->ShowStatusText(MsgNoGapsToClose);
    return changed ? 1 : 0;
}

int AlignmentDoc::SlideSelection(int dir)
{
    const EditEnd end(*this, EndGaps::Keep);
    const std::vector<int> rows = SelectionRows();
    if (rows.empty() || (dir != 1 && dir != -1)) {
        obs_->ShowStatusText(MsgNoSelection);
        return 0;
    }
    const Block b = SelectedBlock();
    // The place the block moves into, which must hold a gap in every row.
    const int into = dir > 0 ? b.p1 : b.p0 - 1;
    bool free = into >= 0 && into < MaxSeqLength;
    for (size_t i = 0; free && i < rows.size(); ++i)
        free = IsGap(rows_[rows[i]].sLetters[into]) || into >= rows_[rows[i]].sLetters.size();
    if (!free) {
        obs_->ShowStatusText(MsgSlideBlocked);
        return 0;
    }
    TakeUndoSnapshot();
    for (int r : rows) {
        const SeqText& t = rows_[r].sLetters;
        if (t.size() <= std::min(into, b.p0))
            continue;  // nothing of the block in this row
        const int oldLength = t.size();
        std::string s = Padded(t, b.p1 + 1);
        s.erase(static_cast<size_t>(into), 1);
        s.insert(static_cast<size_t>(dir > 0 ? b.p0 : b.p1 - 1), 1, GapChar);
        KeepLength(s, oldLength);
        EditLetters(r, [&](SeqText& text) { text.Assign(s); });
        obs_->InvalidateRow(r);
    }
    nSelStartPos_ += dir;
    nSelEndPos_ += dir;
    nCurPos_ = std::max(0, nCurPos_ + dir);
    obs_->SelectionChanged();
    return 1;
}

int AlignmentDoc::ReplaceSelectedBlock(const std::vector<std::string>& blocks)
{
    const EditEnd end(*this, EndGaps::Keep);
    const std::vector<int> rows = SelectionRows();
    if (rows.empty() || blocks.size() != rows.size())
        return 0;
    const Block b = SelectedBlock();
    const int oldWidth = b.p1 - b.p0;
    int width = oldWidth;
    for (const std::string& block : blocks)
        width = std::max(width, static_cast<int>(block.size()));
    const int extra = width - oldWidth;

    // Every new row is built before any is put in, so a result that does not fit leaves the
    // document as it was.
    std::vector<std::string> texts(static_cast<size_t>(nSeqCount()));
    std::vector<bool> selected(static_cast<size_t>(nSeqCount()), false);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = rows[i];
        selected[static_cast<size_t>(r)] = true;
        std::string s = Padded(rows_[r].sLetters, b.p1);
        std::string block = blocks[i];
        block.resize(static_cast<size_t>(width), GapChar);
        s.replace(static_cast<size_t>(b.p0), static_cast<size_t>(oldWidth), block);
        texts[static_cast<size_t>(r)] = std::move(s);
    }
    for (int r = 0; r < nSeqCount(); ++r) {
        if (selected[static_cast<size_t>(r)])
            continue;
        std::string s = rows_[r].sLetters.str();
        if (extra > 0 && static_cast<int>(s.size()) > b.p1)
            s.insert(static_cast<size_t>(b.p1), static_cast<size_t>(extra), GapChar);
        texts[static_cast<size_t>(r)] = std::move(s);
    }
    for (const std::string& s : texts)
        if (s.size() > static_cast<size_t>(MaxSeqLength) &&
            s.find_first_not_of(GapChar, MaxSeqLength) != std::string::npos) {
            obs_->ShowMessage(kMsgSeqTooLong);
            return 0;
        }
    TakeUndoSnapshot();
    for (int r = 0; r < nSeqCount(); ++r)
        if (rows_[r].sLetters.str() != texts[static_cast<size_t>(r)])
            EditLetters(r, [&](SeqText& text) { text.Assign(texts[static_cast<size_t>(r)]); });
    // The end further right moves to the new right edge of the block.
    if (nSelStartPos_ > nSelEndPos_)
        nSelStartPos_ = b.p0 + width;
    else
        nSelEndPos_ = b.p0 + width;
    obs_->InvalidateAll();
    return 1;
}

}  // namespace qv
