// Format hooks of the NBRF/PIR import filter: ">P1;" (or another type code) headers, a
// description line, annotation lines in full entries, then sequence lines ended by "*".
// Any ">" line starts an entry of the list, but only a PIR header ends a sequence.
#include "header_format.h"
#include "import_entries.h"
#include "text_tools.h"

#include <algorithm>

namespace qv::reader {
namespace {

const FormatTexts kTexts = {
    "NBRF/PIR",
    "NBRF/PIR files",
    "pir",
    "Not valid NBRF/PIR file.\n No name provided.",
    "Quiravo NBRF/PIR import filter\nVersion 2.0\n\nReads NBRF/PIR protein sequence files.",
};

// An annotation line of a full PIR entry: a capital letter and ";" (C; comments, R;
// references, A; and F; lines). The line after an R; line is its citation, without a tag.
bool IsAnnotationLine(std::string_view line)
{
    return line.size() >= 2 && line[0] >= 'A' && line[0] <= 'Z' && line[1] == ';';
}

// The letters of the entry whose header is current: the tokens of its sequence lines after
// the description and the annotation lines, up to the "*" that ends them, the next entry's
// header or the end of the file. A missing "*" costs no letter.
void GatherLetters(LineReader& in, std::string& out)
{
    if (!in.ReadLine())  // description line
        return;
    bool citation = false;
    while (in.ReadLine()) {
        const std::string_view l = in.Line();
        if (IsPirHeader(l))
            return;
        if (citation) {
            citation = false;
            continue;
        }
        if (IsAnnotationLine(l)) {
            citation = l[0] == 'R';
            continue;
        }
        // A "*" at the end of a line ends the sequence; one inside it (a stop) is a letter.
        const std::string_view t = TrimRight(l);
        if (!t.empty() && t.back() == '*') {
            AppendLetters(t.substr(0, t.size() - 1), out);
            return;
        }
        AppendLetters(l, out);
    }
}

// Lines a PIR file may open with before its first entry: empty lines and C; comments.
bool IsLeadingLine(std::string_view line)
{
    return IsBlank(line) || StartsWith(line, "C;");
}

class NbrfFormat final : public HeaderFormat {
public:
    const FormatTexts& Texts() const override { return kTexts; }

    bool Accepts(LineReader& in) override
    {
        while (in.ReadLine())
            if (!IsLeadingLine(in.Line()))
                return IsPirHeader(in.Line());
        return false;
    }

    bool Description(LineReader& in, const std::vector<EntryRef>& entries, int index,
                     std::string& out) override
    {
        if (!in.Seek(entries[index].offset) || !in.ReadLine() || !in.ReadLine())
            return false;
        out = std::string(in.Line());
        return true;
    }

    bool Letters(LineReader& in, const std::vector<EntryRef>& entries, int index,
                 std::string& out) override
    {
        if (!in.Seek(entries[index].offset) || !in.ReadLine())
            return false;
        GatherLetters(in, out);
        return true;
    }

    // Every entry of the file, measured as Letters reads it.
    long MaxLength(LineReader& in, const std::vector<EntryRef>& entries,
                   const std::vector<int>&) override
    {
        std::size_t longest = 0;
        std::string letters;
        for (const EntryRef& e : entries) {
            letters.clear();
            if (!in.Seek(e.offset) || !in.ReadLine())
                return 0;
            GatherLetters(in, letters);
            longest = std::max(longest, letters.size());
        }
        return static_cast<long>(longest);
    }

protected:
    bool EntryNames(std::string_view header, bool forDialog, std::string& listName,
                    std::string& name) const override
    {
        // ">P1;" (or another ">XX;" type code) precedes the name.
        const std::size_t skip = header.size() > 3 && header[3] == ';' ? 4 : 1;
        const std::string_view text = Trim(header.substr(std::min(skip, header.size())));
        listName.assign(text);
        name.assign(text);  // whole: the old name entry cuts to 80 itself
        // The full scan only asks for some text after ">", which the type code provides.
        return forDialog ? !text.empty() : !Trim(header.substr(1)).empty();
    }
};

}  // namespace

ReaderFormat& ThisReaderFormat()
{
    static NbrfFormat format;
    return format;
}

}  // namespace qv::reader
