// The state of one similarity run over the host's rows: scope, mode, letter rows and scores,
// and the reordering of the host's lists.
#pragma once

#include <string>
#include <vector>

#include "addfunc.h"
#include "pair_scorer.h"
#include "score_matrix.h"

namespace qv::sim {

// Which sequences and columns are scored.
enum class ScoreScope { All, Block, Mark };

class ScoringSession {
public:
    // The record stays owned by the host; it must outlive the session.
    explicit ScoringSession(AddFuncParams* params);

    // Rows in the record: the first index at which a text or a name is missing.
    int SequenceCount() const { return count_; }
    int MarkedCount() const;
    // The block is a usable scope: a selection of at least 3 rows and 1 column, inside the
    // document.
    bool BlockAvailable() const;

    // Builds the letter rows of a scope afresh from the record's texts and scores them in the
    // current mode. False when memory runs out (the session is then empty).
    bool Prepare(ScoreScope scope);
    // Rescores the current rows in another mode. False when memory runs out.
    bool SetMode(ScoreMode mode);

    ScoreScope Scope() const { return scope_; }
    ScoreMode Mode() const { return mode_; }
    const ScoreMatrix& Matrix() const { return matrix_; }
    // Document row (0-based) of each scope position.
    const std::vector<int>& DocRows() const { return docRows_; }
    // The names list entries of the scope: "%6d. %s" with the 1-based document row.
    std::vector<std::string> NameEntries() const;

    // Reorders the scope's rows in the record's lists so that scope position t holds the row
    // formerly at position order[t], then prepares the scope again. Rows outside the scope do
    // not move. False when memory runs out.
    bool ApplyOrder(const std::vector<int>& order);

private:
    AddFuncParams* params_;
    int count_ = 0;
    int marksValid_ = 0;  // marks readable before the list's -1 terminator
    ScoreScope scope_ = ScoreScope::All;
    ScoreMode mode_ = ScoreMode::Abs;
    std::vector<int> docRows_;
    std::vector<CodeRow> rows_;
    ScoreMatrix matrix_;
};

}  // namespace qv::sim
