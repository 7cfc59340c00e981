// Annotation lines: the channel text and how residue-wise and column-wise lines follow edits.
#include "annotations.h"

#include <algorithm>
#include <cctype>

namespace qv {

namespace {

// Any character other than '-' and '.' counts as a residue here, so '*' or a space takes a place
// in perResidue too.
bool IsGapLetter(char c)
{
    return c == '-' || c == '.';
}

std::string Residues(std::string_view letters)
{
    std::string r;
    r.reserve(letters.size());
    for (char c : letters)
        if (!IsGapLetter(c))
            r += c;
    return r;
}

bool SameResidue(char a, char b)
{
    // The casts matter because toupper is undefined for a negative char. Ignoring case lets a row
    // go from "ac" to "AC" without losing its annotation.
    return std::toupper(static_cast<unsigned char>(a)) ==
           std::toupper(static_cast<unsigned char>(b));
}

// Nothing is escaped, so a tag must hold no tab, and neither tag nor text a newline; tabs within
// the text survive, as ForEachLine splits at the first two alone.
void PutLine(std::string& out, std::string_view kind, std::string_view tag, std::string_view text)
{
    out.append(kind).append(1, '\t').append(tag).append(1, '\t').append(text).append(1, '\n');
}

// Calls f(kind, tag, text) for every well-formed line of a channel text.
template <class F> void ForEachLine(std::string_view channel, F&& f)
{
    while (!channel.empty()) {
        const std::size_t nl = channel.find('\n');
        std::string_view line = channel.substr(0, nl);
        // Without a newline the line above takes all that is left and the channel becomes empty,
        // so an unterminated last line is still read and the loop ends.
        channel = nl == std::string_view::npos ? std::string_view{} : channel.substr(nl + 1);
        const std::size_t t1 = line.find('\t');
        if (t1 == std::string_view::npos)
            continue;
        const std::size_t t2 = line.find('\t', t1 + 1);
        if (t2 == std::string_view::npos)
            continue;
        f(line.substr(0, t1), line.substr(t1 + 1, t2 - t1 - 1), line.substr(t2 + 1));
    }
}

}  // namespace

// One pass over the columns: k counts the residues passed, offset the place in the current run of
// gaps, and mark the next gap mark, which relies on gapMarks being in column order. Letters "A--C"
// with perResidue "HE", gapFill '.' and the mark {1, 1, '-'} give "H.-E".
std::string ColumnText(const RowAnnotations::ResidueLine& line, std::string_view letters)
{
    std::string out(letters.size(), line.gapFill);
    std::size_t k = 0, mark = 0;
    int offset = 0;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        if (!IsGapLetter(letters[i])) {
            out[i] = k < line.perResidue.size() ? line.perResidue[k] : line.gapFill;
            ++k;
            offset = 0;
            continue;
        }
        const auto before = [&](const RowAnnotations::GapMark& m) {
            return m.residuesBefore < static_cast<int>(k) ||
                   (m.residuesBefore == static_cast<int>(k) && m.offset < offset);
        };
        // Marks behind the current column belong to a run of gaps that has become shorter or
        // vanished; left in place, they would hold up the marks after them.
        while (mark < line.gapMarks.size() && before(line.gapMarks[mark]))
            ++mark;
        if (mark < line.gapMarks.size() &&
            line.gapMarks[mark].residuesBefore == static_cast<int>(k) &&
            line.gapMarks[mark].offset == offset)
            out[i] = line.gapMarks[mark].c;
        ++offset;
    }
    return out;
}

std::string ChannelText(const RowAnnotations& a, std::string_view letters)
{
    std::string out;
    for (const AnnotationLine& f : a.features)
        PutLine(out, "GS", f.tag, f.text);
    for (const RowAnnotations::ResidueLine& r : a.residueLines)
        PutLine(out, "GR", r.tag, ColumnText(r, letters));
    return out;
}

std::string ChannelText(const AlignmentAnnotations& a, int columns)
{
    std::string out;
    for (const AnnotationLine& f : a.features)
        PutLine(out, "GF", f.tag, f.text);
    for (const AnnotationLine& c : a.columnLines) {
        std::string text = c.text;
        // A stored line may be shorter or longer than the alignment, so a copy is padded or cut to
        // one character per column.
        text.resize(static_cast<std::size_t>(std::max(columns, 0)), '.');
        PutLine(out, "GC", c.tag, text);
    }
    return out;
}

RowAnnotations RowAnnotationsOf(std::string_view channel, std::string_view letters)
{
    RowAnnotations a;
    ForEachLine(channel, [&](std::string_view kind, std::string_view tag, std::string_view text) {
        if (kind == "GS") {
            a.features.push_back({std::string(tag), std::string(text)});
        } else if (kind == "GR") {
            RowAnnotations::ResidueLine line{std::string(tag), {}, '.', {}};
            // The character the line shows in most gap columns stands for all of them.
            int dots = 0, dashes = 0;
            for (std::size_t i = 0; i < letters.size(); ++i) {
                // Text that ends before the letters do reads as '.' from there on; text beyond
                // them is ignored.
                const char c = i < text.size() ? text[i] : '.';
                if (!IsGapLetter(letters[i]))
                    line.perResidue += c;
                else if (c == '-')
                    ++dashes;
                else
                    ++dots;
            }
            // Characters other than '-' were counted as dots, and a tie goes to '.': letters
            // "A--C" with text "H.-E" have one of each, so the '-' becomes the mark {1, 1, '-'}.
            line.gapFill = dashes > dots ? '-' : '.';
            // This needs a second pass because a mark is whatever differs from gapFill, which is
            // known only now.
            int residues = 0, offset = 0;
            for (std::size_t i = 0; i < letters.size(); ++i) {
                if (!IsGapLetter(letters[i])) {
                    ++residues;
                    offset = 0;
                    continue;
                }
                const char c = i < text.size() ? text[i] : '.';
                if (c != line.gapFill)
                    line.gapMarks.push_back({residues, offset, c});
                ++offset;
            }
            a.residueLines.push_back(std::move(line));
        }
    });
    return a;
}

AlignmentAnnotations AlignmentAnnotationsOf(std::string_view channel)
{
    AlignmentAnnotations a;
    ForEachLine(channel, [&](std::string_view kind, std::string_view tag, std::string_view text) {
        if (kind == "GF")
            a.features.push_back({std::string(tag), std::string(text)});
        else if (kind == "GC")
            a.columnLines.push_back({std::string(tag), std::string(text)});
    });
    return a;
}

// Finds the changed stretch by comparing residues without gaps from both ends. From "AC-DE" to
// "AC-XXE" the prefix is 2 and the suffix 1, so a perResidue of "HHEE" becomes "HH..E".
void FollowResidues(RowAnnotations& a, std::string_view before, std::string_view after)
{
    if (a.residueLines.empty())
        return;
    const std::string rb = Residues(before), ra = Residues(after);
    std::size_t prefix = 0;
    const std::size_t shorter = std::min(rb.size(), ra.size());
    while (prefix < shorter && SameResidue(rb[prefix], ra[prefix]))
        ++prefix;
    std::size_t suffix = 0;
    // The bound keeps prefix and suffix from overlapping, which would make the unsigned ra.size()
    // - prefix - suffix below wrap around. From "AA" to "AAA" the prefix takes 2 and the suffix 0,
    // so the last A counts as new.
    while (suffix < shorter - prefix &&
           SameResidue(rb[rb.size() - 1 - suffix], ra[ra.size() - 1 - suffix]))
        ++suffix;
    if (prefix == rb.size() && prefix == ra.size())
        return;
    for (RowAnnotations::ResidueLine& line : a.residueLines) {
        std::string& t = line.perResidue;
        // Brings a line of another length to one character per old residue, so that the positions
        // below are valid in it.
        t.resize(rb.size(), line.gapFill);
        std::string next = t.substr(0, prefix);
        next.append(ra.size() - prefix - suffix, line.gapFill);
        next.append(t, rb.size() - suffix, suffix);
        t = std::move(next);
        // Marks in the gaps before the changed residues stay, those after them move with
        // their residues, those between them are gone with the residues around them.
        const int shift = static_cast<int>(ra.size()) - static_cast<int>(rb.size());
        std::vector<RowAnnotations::GapMark> marks;
        for (RowAnnotations::GapMark m : line.gapMarks) {
            // In a pure insertion prefix equals rb.size() - suffix and no mark is dropped: from
            // "AC" to "AXC" a mark after 1 residue stays and one after 2 moves to 3.
            if (m.residuesBefore > static_cast<int>(rb.size() - suffix)) {
                m.residuesBefore += shift;
            } else if (m.residuesBefore > static_cast<int>(prefix)) {
                continue;
            }
            marks.push_back(m);
        }
        line.gapMarks = std::move(marks);
    }
}

void InsertColumns(AlignmentAnnotations& a, int at, int n)
{
    if (n <= 0 || at < 0)
        return;
    for (AnnotationLine& c : a.columnLines) {
        // Padding comes first because insert throws when the position is past the end of the text.
        if (static_cast<std::size_t>(at) > c.text.size())
            c.text.resize(static_cast<std::size_t>(at), '.');
        c.text.insert(static_cast<std::size_t>(at), static_cast<std::size_t>(n), '.');
    }
}

void EraseColumns(AlignmentAnnotations& a, int at, int n)
{
    if (n <= 0 || at < 0)
        return;
    for (AnnotationLine& c : a.columnLines)
        if (static_cast<std::size_t>(at) < c.text.size())
            c.text.erase(static_cast<std::size_t>(at), static_cast<std::size_t>(n));
}

}  // namespace qv
