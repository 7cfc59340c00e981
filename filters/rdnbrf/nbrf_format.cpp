// Format hooks of the NBRF/PIR import filter: ">P1;" headers, a description line, then
// sequence lines ended by "*". Any ">" line starts an entry of the list, but only a ">P1;"
// line ends a sequence.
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

bool IsP1Line(std::string_view line) { return StartsWith(line, ">P1;"); }

// Tokens of the lines after the description up to the next ">P1;" line; the reader stands
// on the entry's header and ends on the line that stopped the reading.
void GatherLetters(LineReader& in, std::string& out)
{
    if (!in.ReadLine())  // description line
        return;
    while (in.ReadLine() && !IsP1Line(in.Line()))
        AppendLetters(in.Line(), out);
}

// The terminator is dropped only when it is there.
void DropTerminator(std::string& letters)
{
    if (!letters.empty() && letters.back() == '*')
        letters.pop_back();
}

class NbrfFormat final : public HeaderFormat {
public:
    const FormatTexts& Texts() const override { return kTexts; }

    bool Accepts(LineReader& in) override { return in.ReadLine() && IsP1Line(in.Line()); }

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
        std::string letters;
        GatherLetters(in, letters);
        DropTerminator(letters);
        out += letters;
        return true;
    }

    // Every ">P1;" entry of the file, measured as Letters reads it.
    long MaxLength(LineReader& in, const std::vector<EntryRef>&, const std::vector<int>&) override
    {
        std::size_t longest = 0;
        std::string letters;
        if (!RewindFile(in))
            return 0;
        bool current = true;
        for (;;) {
            if (!current && !in.ReadLine())
                break;
            current = false;
            if (!IsP1Line(in.Line()))
                continue;
            letters.clear();
            GatherLetters(in, letters);
            DropTerminator(letters);
            longest = std::max(longest, letters.size());
            current = IsP1Line(in.Line());  // the line that ended the sequence
        }
        return static_cast<long>(longest);
    }

protected:
    bool IsHeaderLine(std::string_view line) const override { return StartsWith(line, ">"); }

    bool EntryNames(std::string_view header, bool forDialog, std::string& listName,
                    std::string& name) const override
    {
        // ">P1;" (or another ">XX;" type code) precedes the name.
        const std::size_t skip = header.size() > 3 && header[3] == ';' ? 4 : 1;
        const std::string_view text = Trim(header.substr(std::min(skip, header.size())));
        listName.assign(text);
        name.assign(Cut(text, 80));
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
