// The search behind the Find dialog: which rows are searched in which order, the part of each
// row, one search step (substring or regular expression), the skipping of the previous result
// and the mapping of gap-free matches back to columns.
#include "find_next.h"

#include "alignment_doc.h"
#include "letters.h"

#include <algorithm>
#include <vector>

namespace qv {
namespace {

char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

std::string UpperCopy(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = Upper(c);
    return out;
}

// The searched part of a row: its letters upper-cased (gaps removed when asked) and the
// column each remaining character came from.
struct Part {
    std::string text;
    std::vector<int> column;
    int endColumn = 0;  // the column just after the part
};

Part MakePart(std::string_view letters, int from, int to, bool ignoreGaps)
{
    Part p;
    from = std::clamp(from, 0, int(letters.size()));
    to = std::clamp(to, from, int(letters.size()));
    p.endColumn = to;
    for (int i = from; i < to; ++i) {
        const char c = letters[size_t(i)];
        if (ignoreGaps && c == GapChar)
            continue;
        p.text.push_back(Upper(c));
        p.column.push_back(i);
    }
    return p;
}

struct Step {
    int index = -1, length = 0;
    bool Found() const { return index >= 0; }
};

// One search step: the first occurrence in text[from, limit).
class Searcher {
public:
    Searcher(std::string needle, bool regex, const RegexEntries& entries)
        : needle_(std::move(needle)), regex_(regex), entries_(entries)
    {}

    Step First(const std::string& text, int from, int limit) const
    {
        Step s;
        if (from > limit)
            return s;
        if (!regex_) {
            const std::string_view window(text.data() + from, size_t(limit - from));
            const size_t at = window.find(needle_);
            if (at != std::string_view::npos) {
                s.index = from + int(at);
                s.length = int(needle_.size());
            }
            return s;
        }
        // The library takes NUL-terminated texts; pass a copy when the part is cut short.
        const std::string window = text.substr(size_t(from), size_t(limit - from));
        entries_.setExpression(needle_.c_str());
        int length = 0;
        const int at = entries_.findExpression(window.c_str(), &length);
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
};

FindHit ToColumns(const Part& p, int row, Step s, bool ignoreGaps, int partStart)
{
    FindHit h;
    h.found = true;
    h.row = row;
    if (!ignoreGaps) {
        h.start = partStart + s.index;
        h.end = h.start + s.length;
        return h;
    }
    h.start = p.column[size_t(s.index)];
    const size_t next = size_t(s.index + s.length);
    h.end = next < p.column.size() ? p.column[next] : p.endColumn;
    return h;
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

    // The plain search text is upper-cased (the parts are too); a regular expression is used
    // as typed, since upper-casing would change escapes such as \d into \D.
    std::string needle = opt.regularExpression ? std::string(searchText) : UpperCopy(searchText);
    if (opt.ignoreGaps && !opt.regularExpression)
        needle.erase(std::remove(needle.begin(), needle.end(), GapChar), needle.end());
    if (needle.empty())
        return none;
    const Searcher searcher(needle, opt.regularExpression, regex);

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
        const std::string letters = doc.Entry(row).sLetters.str();
        const int len = int(letters.size());
        const bool firstRow = i == 0;
        if (opt.forward) {
            const int start = firstRow && opt.fromCursor ? std::min(curPos, len) : 0;
            const Part p = MakePart(letters, start, len, opt.ignoreGaps);
            const int size = int(p.text.size());
            Step s = searcher.First(p.text, 0, size);
            // An occurrence right at the anchor of the selection is the one found last time.
            if (s.Found() && s.index == 0 && doc.nSelStartSeq() == row &&
                doc.nSelStartPos() == start)
                s = searcher.First(p.text, s.length, size);
            if (s.Found())
                return ToColumns(p, row, s, opt.ignoreGaps, start);
        } else {
            const int limit = firstRow && opt.fromCursor ? std::min(curPos, len) : len;
            const Part p = MakePart(letters, 0, limit, opt.ignoreGaps);
            int size = int(p.text.size());
            // Searching from the cursor, an occurrence that ends exactly at the cursor is not
            // taken: when the part ends with the search text, its last character is left out.
            const std::string tailText = UpperCopy(searcher.Needle());
            if (firstRow && opt.fromCursor && size >= int(tailText.size()) &&
                p.text.compare(size_t(size) - tailText.size(), tailText.size(), tailText) == 0)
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
                return ToColumns(p, row, last, opt.ignoreGaps, 0);
        }
    }
    return none;
}

int FindNext(AlignmentDoc& doc, std::string_view searchText, const FindOptions& opt,
             const RegexEntries& regex)
{
    const FindHit hit = FindInDoc(doc, searchText, opt, regex);
    if (!hit.found)
        return 0;
    doc.SelectInRow(hit.row, hit.start, hit.end);
    doc.SetCursor(hit.start, hit.row);
    return 1;
}

}  // namespace qv
