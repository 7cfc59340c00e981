// The search behind the Find dialog: which rows are searched in which order, the part of each
// row, one search step (substring or regular expression), the skipping of the previous result
// and the mapping of gap-free matches back to columns. Rows are searched where they are
// stored; a part is copied only when its gaps must go or an expression needs it upper-cased.
#include "find_next.h"

#include "alignment_doc.h"
#include "letter_scan.h"
#include "letters.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace qv {
namespace {

std::string FoldedCopy(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = FoldLetter(c);
    return out;
}

// Buffers one search fills and the next reuses, so that rows needing a copy cost no
// allocation once the buffers have grown to the longest row.
struct Scratch {
    std::string row;     // a row whose end gaps are not stored
    std::string part;    // a part with its gaps removed or its letters upper-cased
    std::string window;  // a NUL-terminated window for libraries without length entry
};

Scratch& Buffers()
{
    thread_local Scratch s;
    return s;
}

// The row's letters as one text: in place when every character is stored.
std::string_view RowText(const SeqText& letters, std::string& buffer)
{
    if (letters.BodySize() == letters.size())
        return std::string_view(letters.BodyData(), size_t(letters.size()));
    buffer.assign(letters.BodyData(), size_t(letters.BodySize()));
    buffer.resize(size_t(letters.size()), GapChar);
    return buffer;
}

// The searched part of a row: the text the search step sees, and the row's columns it was
// taken from (with gaps removed, text[i] is the i-th letter that is not a gap).
struct Part {
    std::string_view text;
    std::string_view range;  // the row's characters from start to endColumn
    bool gapsRemoved = false;
    int start = 0;      // the first column of the part
    int endColumn = 0;  // the column just after the part

    // The column of text[index], or endColumn for the index just past the text.
    int Column(size_t index) const
    {
        if (!gapsRemoved)
            return start + int(index);
        for (size_t i = 0; i < range.size(); ++i)
            if (range[i] != GapChar && index-- == 0)
                return start + int(i);
        return endColumn;
    }
};

Part MakePart(std::string_view letters, int from, int to, bool ignoreGaps, bool upperCase,
              Scratch& scratch)
{
    Part p;
    from = std::clamp(from, 0, int(letters.size()));
    to = std::clamp(to, from, int(letters.size()));
    p.start = from;
    p.endColumn = to;
    p.range = letters.substr(size_t(from), size_t(to - from));
    const bool dropGaps = ignoreGaps && p.range.find(GapChar) != std::string_view::npos;
    const bool fold = upperCase && HasLowerCase(p.range);
    if (!dropGaps && !fold) {
        p.text = p.range;
        return p;
    }
    // One pass writes every character and advances past it unless it is a gap.
    std::string& text = scratch.part;
    text.resize(p.range.size());
    char* out = text.data();
    size_t k = 0;
    for (const char c : p.range) {
        out[k] = fold ? FoldLetter(c) : c;
        k += dropGaps && c == GapChar ? 0 : 1;
    }
    text.resize(k);
    p.text = text;
    p.gapsRemoved = dropGaps;
    return p;
}

struct Step {
    int index = -1, length = 0;
    bool Found() const { return index >= 0; }
};

// One search step: the first occurrence in text[from, limit). The plain needle is folded and
// compared with folded letters; an expression is compiled once per search by the library.
class Searcher {
public:
    Searcher(std::string needle, bool regex, const RegexEntries& entries, Scratch& scratch)
        : needle_(std::move(needle)), regex_(regex), entries_(entries), scratch_(scratch)
    {}

    Step First(std::string_view text, int from, int limit) const
    {
        Step s;
        if (from > limit)
            return s;
        const std::string_view window = text.substr(size_t(from), size_t(limit - from));
        if (!regex_) {
            const size_t at = FindFolded(window, needle_);
            if (at != std::string_view::npos) {
                s.index = from + int(at);
                s.length = int(needle_.size());
            }
            return s;
        }
        int length = 0;
        int at = -1;
        if (entries_.findExpressionIn) {
            at = entries_.findExpressionIn(window.data(), int(window.size()), &length);
        } else {
            // The two-entry library takes NUL-terminated texts.
            scratch_.window.assign(window);
            at = entries_.findExpression(scratch_.window.c_str(), &length);
        }
        if (at >= 0 && at < int(window.size()) && length > 0) {
            s.index = from + at;
            s.length = std::min(length, int(window.size()) - at);
        }
        return s;
    }

    const std::string& Needle() const { return needle_; }

private:
    std::string needle_;
    bool regex_;
    const RegexEntries& entries_;
    Scratch& scratch_;
};

FindHit ToColumns(const Part& p, int row, Step s)
{
    FindHit h;
    h.found = true;
    h.row = row;
    h.start = p.Column(size_t(s.index));
    h.end = p.Column(size_t(s.index + s.length));
    return h;
}

// Compiles the expression once for the whole search; on failure says where, when the
// library can tell.
bool SetExpressionOnce(const std::string& pattern, const RegexEntries& regex, FindHit& invalid)
{
    if (regex.setExpressionReporting) {
        int offset = -1;
        char message[256] = {};
        if (regex.setExpressionReporting(pattern.c_str(), &offset, message, int(sizeof message)) ==
            1)
            return true;
        invalid.invalidExpression = true;
        invalid.errorOffset = offset;
        invalid.errorText.assign(message, strnlen(message, sizeof message));
        return false;
    }
    if (regex.setExpression(pattern.c_str()) == 1)
        return true;
    invalid.invalidExpression = true;
    return false;
}

}  // namespace

FindHit FindInDoc(const AlignmentDoc& doc, std::string_view searchText, const FindOptions& opt,
                  const RegexEntries& regex)
{
    FindHit none;
    if (!doc.HasRows())
        return none;
    if (opt.regularExpression && !regex.Loaded())
        return none;

    // The plain search text is upper-cased (and compared with upper-cased letters); a regular
    // expression is used as typed, since upper-casing would change escapes such as \d into \D.
    std::string needle = opt.regularExpression ? std::string(searchText) : FoldedCopy(searchText);
    if (opt.ignoreGaps && !opt.regularExpression)
        needle.erase(std::remove(needle.begin(), needle.end(), GapChar), needle.end());
    if (needle.empty())
        return none;
    if (opt.regularExpression && !SetExpressionOnce(needle, regex, none))
        return none;
    Scratch& scratch = Buffers();
    const Searcher searcher(needle, opt.regularExpression, regex, scratch);
    // An expression sees the letters upper-cased, as a pattern such as (?-i)[A-Z] expects.
    const bool upperCase = opt.regularExpression;
    const std::string tailText = FoldedCopy(searcher.Needle());

    const int n = doc.nSeqCount();
    const int curSeq = std::clamp(doc.nCurSeq(), 0, n - 1);
    const int curPos = std::max(0, doc.nCurPos());

    // Rows in search order.
    std::vector<int> rows;
    if (doc.bGroupMode() && doc.nGroupCount() > 0) {
        const int last = std::min(doc.nGroupCount(), n) - 1;
        for (int r = 0; r <= last; ++r)
            rows.push_back(opt.forward ? r : last - r);
    } else if (opt.forward) {
        const int first = opt.allRows ? (opt.fromCursor ? curSeq : 0) : curSeq;
        const int last = opt.allRows ? n - 1 : curSeq;
        for (int r = first; r <= last; ++r)
            rows.push_back(r);
    } else {
        const int last = opt.allRows ? 0 : curSeq;
        for (int r = curSeq; r >= last; --r)
            rows.push_back(r);
    }

    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = rows[i];
        const std::string_view letters = RowText(doc.Entry(row).sLetters, scratch.row);
        const int len = int(letters.size());
        const bool firstRow = i == 0;
        if (opt.forward) {
            const int start = firstRow && opt.fromCursor ? std::min(curPos, len) : 0;
            const Part p = MakePart(letters, start, len, opt.ignoreGaps, upperCase, scratch);
            const int size = int(p.text.size());
            Step s = searcher.First(p.text, 0, size);
            // An occurrence right at the anchor of the selection is the one found last time.
            if (s.Found() && s.index == 0 && doc.nSelStartSeq() == row &&
                doc.nSelStartPos() == start)
                s = searcher.First(p.text, s.length, size);
            if (s.Found())
                return ToColumns(p, row, s);
        } else {
            const int limit = firstRow && opt.fromCursor ? std::min(curPos, len) : len;
            const Part p = MakePart(letters, 0, limit, opt.ignoreGaps, upperCase, scratch);
            int size = int(p.text.size());
            // Searching from the cursor, an occurrence that ends exactly at the cursor is not
            // taken: when the part ends with the search text, its last character is left out.
            const size_t tail = tailText.size();
            if (firstRow && opt.fromCursor && size_t(size) >= tail &&
                EqualsFolded(p.text.substr(size_t(size) - tail), tailText))
                --size;
            Step last;
            int from = 0;
            for (;;) {
                const Step s = searcher.First(p.text, from, size);
                if (!s.Found())
                    break;
                last = s;
                from = s.index + s.length;
            }
            if (last.Found())
                return ToColumns(p, row, last);
        }
    }
    return none;
}

int FindNext(AlignmentDoc& doc, std::string_view searchText, const FindOptions& opt,
             const RegexEntries& regex, FindHit* result)
{
    const FindHit hit = FindInDoc(doc, searchText, opt, regex);
    if (result)
        *result = hit;
    if (!hit.found)
        return 0;
    doc.SelectInRow(hit.row, hit.start, hit.end);
    doc.SetCursor(hit.start, hit.row);
    return 1;
}

}  // namespace qv
