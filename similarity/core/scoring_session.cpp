// One similarity run over the host's rows.
#include "scoring_session.h"

#include <cstring>
#include <new>
#include <string_view>

#include "letter_code.h"
#include "score_text.h"

namespace qv::sim {

ScoringSession::ScoringSession(AddFuncParams* params) : params_(params)
{
    if (!params_ || !params_->seqTexts)
        return;
    // A null text ends the rows, and so does a null name when the host supplies names. Later code
    // can therefore use the text and name of any counted row without a null check.
    while (params_->seqTexts[count_] && (!params_->seqNames || params_->seqNames[count_]))
        ++count_;
    // Marks end at -1 or at the last counted row, so they may cover fewer rows than there are.
    if (params_->seqMarks)
        while (marksValid_ < count_ && params_->seqMarks[marksValid_] != -1)
            ++marksValid_;
}

int ScoringSession::MarkedCount() const
{
    int marked = 0;
    for (int i = 0; i < marksValid_; ++i)
        if (params_->seqMarks[i] != 0)
            ++marked;
    return marked;
}

// The end position is exclusive but the last row is inclusive, so a difference of 2 means three
// rows, the smallest block accepted: rows 4 to 6 pass, rows 4 to 5 do not.
bool ScoringSession::BlockAvailable() const
{
    const AddFuncParams& p = *params_;
    if (p.blockFirstPos < 0 || p.blockFirstSeq < 0 || p.blockEndPos <= p.blockFirstPos)
        return false;
    if (p.blockLastSeq - p.blockFirstSeq < 2 || p.blockLastSeq >= count_)
        return false;
    return true;
}

// Fills two parallel lists: docRows_ holds the host's row indices and rows_ the codes at the same
// places, which are also the matrix indices. A block scope without a usable block leaves both
// empty and scores an empty matrix.
bool ScoringSession::Prepare(ScoreScope scope)
{
    scope_ = scope;
    try {
        docRows_.clear();
        rows_.clear();
        if (scope == ScoreScope::All) {
            for (int i = 0; i < count_; ++i)
                docRows_.push_back(i);
        } else if (scope == ScoreScope::Block) {
            if (BlockAvailable())
                for (int i = params_->blockFirstSeq; i <= params_->blockLastSeq; ++i)
                    docRows_.push_back(i);
        } else {
            for (int i = 0; i < marksValid_; ++i)
                if (params_->seqMarks[i] != 0)
                    docRows_.push_back(i);
        }
        rows_.reserve(docRows_.size());
        for (int row : docRows_) {
            std::string_view text(params_->seqTexts[row]);
            if (scope == ScoreScope::Block) {
                const auto first = static_cast<std::size_t>(params_->blockFirstPos);
                const auto end = static_cast<std::size_t>(params_->blockEndPos);
                // A text that ends before the block still yields an empty row, keeping the lists
                // parallel. For block positions 10 to 20, a text of 14 characters gives its last
                // 4.
                text = first < text.size() ? text.substr(first, end - first) : std::string_view();
            }
            rows_.push_back(LetterCodes(text));
        }
    } catch (const std::bad_alloc&) {
        docRows_.clear();
        rows_.clear();
        matrix_.Reset(0, mode_);
        return false;
    }
    return ScorePairs(rows_, mode_, matrix_);
}

// Rescores the codes already held, without reading the host's texts again. The mode is kept for
// later Prepare calls as well.
bool ScoringSession::SetMode(ScoreMode mode)
{
    mode_ = mode;
    return ScorePairs(rows_, mode_, matrix_);
}

std::vector<std::string> ScoringSession::NameEntries() const
{
    std::vector<std::string> names;
    names.reserve(docRows_.size());
    for (int row : docRows_) {
        const char* name = params_->seqNames ? params_->seqNames[row] : "";
        // The number is the row's place in the host's document, not in the scope: host rows 2 and
        // 6 are listed as 3 and 7.
        names.push_back(NameEntry(row + 1, name));
    }
    return names;
}

// Rearranges the host's pointers within the slots of the scored rows; other rows stay put. With
// docRows_ {1, 4, 6} and order {2, 0, 1}, slot 1 receives old row 6, slot 4 old row 1 and slot 6
// old row 4. The order must be a permutation of 0..n-1.
bool ScoringSession::ApplyOrder(const std::vector<int>& order)
{
    const std::size_t n = docRows_.size();
    if (order.size() != n)
        return Prepare(scope_);
    try {
        std::vector<char*> texts(n), names(n);
        std::vector<int> marks(n);
        // Marks travel with their rows only if they cover every row; otherwise they stay in their
        // slots.
        const bool withMarks = marksValid_ == count_;
        for (std::size_t t = 0; t < n; ++t) {
            const int from = docRows_[order[t]];
            texts[t] = params_->seqTexts[from];
            if (params_->seqNames)
                names[t] = params_->seqNames[from];
            if (withMarks)
                marks[t] = params_->seqMarks[from];
        }
        // Writing starts only after everything has been copied, so no source is overwritten before
        // it is read, and a failed allocation leaves the host's arrays unchanged.
        for (std::size_t t = 0; t < n; ++t) {
            const int to = docRows_[t];
            params_->seqTexts[to] = texts[t];
            if (params_->seqNames)
                params_->seqNames[to] = names[t];
            if (withMarks)
                params_->seqMarks[to] = marks[t];
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    // The slots now hold other texts, so codes and scores are rebuilt.
    return Prepare(scope_);
}

}  // namespace qv::sim
