// The command-line tool's similarity table: scoring and the labelled text behind a C entry.
#include "score_table_c.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "../core/letter_code.h"
#include "../core/pair_scorer.h"
#include "../core/score_text.h"

using namespace qv::sim;

extern "C" int QvScoreTableText(const char* const* names, const char* const* letters, int count,
                                int mode, int lineEnds, char** text)
{
    // Cleared before the other checks, so every later failure leaves the caller a null pointer.
    if (!text)
        return -1;
    *text = nullptr;
    // A null letters array is accepted only with a count of 0.
    if (count < 0 || (count > 0 && !letters) || mode < QV_SCORE_ABS || mode > QV_SCORE_IDENT)
        return -1;
    // No std::bad_alloc may leave through the C interface, so it becomes -1.
    try {
        std::vector<CodeRow> rows;
        rows.reserve(count);
        std::vector<std::string> entries;
        entries.reserve(count);
        for (int i = 0; i < count; ++i) {
            // A null row is scored as an empty one rather than skipped, which keeps rows, names
            // and printed numbers in step.
            rows.push_back(LetterCodes(letters[i] ? letters[i] : ""));
            entries.push_back(NameEntry(i + 1, names && names[i] ? names[i] : ""));
        }
        const ScoreMode m = mode == QV_SCORE_ABS       ? ScoreMode::Abs
                            : mode == QV_SCORE_PERCENT ? ScoreMode::Percent
                                                       : ScoreMode::IdentPercent;
        ScoreMatrix s;
        if (!ScorePairs(rows, m, s))
            return -1;
        // With the largest possible limit the table is never truncated, so Truncated() needs no
        // check.
        LimitedText table = LabelledTableText(s, entries, std::numeric_limits<std::size_t>::max(),
                                              lineEnds == QV_SCORE_LF ? "\n" : "\r\n");
        const std::string& t = table.Text();
        // Allocated with malloc so that a C caller can release it with free; the extra byte holds
        // the NUL copied from c_str().
        char* out = static_cast<char*>(std::malloc(t.size() + 1));
        if (!out)
            return -1;
        std::memcpy(out, t.c_str(), t.size() + 1);
        *text = out;
        return 1;
    } catch (const std::bad_alloc&) {
        return -1;
    }
}
