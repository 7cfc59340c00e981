// Format hooks of the SWISS-PROT import filter: entries of two-letter line codes ended by
// "//"; the ID line names the entry, the lines after SQ that begin with blanks hold the letters.
#include "swissprot_format.h"

#include "import_entries.h"
#include "text_tools.h"

#include <algorithm>
#include <cstdlib>

namespace qv::reader {
namespace {

const FormatTexts kTexts = {
    "SWISS-PROT",
    "SWISS-PROT(EMBL) files",
    "ref",
    "Not valid SWISS-PROT file.\n No name provided.",
    "Quiravo SWISS-PROT import filter\nVersion 2.0\n\nReads SWISS-PROT and EMBL flat files.",
};

// A sequence line without the position count that EMBL lines end with (the number of the
// line's last letter, after a blank); SWISS-PROT lines have none.
std::string_view WithoutPositionCount(std::string_view line)
{
    const std::string_view body = TrimRight(line);
    const std::size_t blank = body.find_last_of(" \t");
    if (blank == std::string_view::npos || blank + 1 == body.size())
        return line;
    const std::string_view last = body.substr(blank + 1);
    const bool count =
        std::all_of(last.begin(), last.end(), [](char c) { return c >= '0' && c <= '9'; });
    return count ? body.substr(0, blank) : line;
}

// The letters from the SQ line (current) to the entry's end.
void GatherLetters(LineReader& in, std::string& out)
{
    while (in.ReadLine() && !StartsWith(in.Line(), "//"))
        if (StartsWith(in.Line(), "  "))
            AppendLetters(WithoutPositionCount(in.Line().substr(2)), out);
}

class SwissProtFormat final : public ReaderFormat {
public:
    const FormatTexts& Texts() const override { return kTexts; }

    bool Accepts(LineReader& in) override { return in.ReadLine() && StartsWith(in.Line(), "ID"); }

    ScanResult Scan(LineReader& in, bool forDialog, ScanOutput& out) override
    {
        out = ScanOutput{};
        if (!in.Seek(0) || !in.ReadLine())
            return ScanResult::Complete;
        for (;;) {
            const std::uint64_t start = in.LineOffset();
            if (!FindLineCode(in, "ID"))
                break;
            const std::string_view text = Trim(CodeText(in.Line()));
            if (text.empty())
                return ScanResult::NoName;
            EntryRef e;
            e.offset = start;
            // The entry name is the ID line's first word, without the ";" that ends it in
            // EMBL's ID lines ("ID   Z12345; SV 1; ..."); the list shows the whole text.
            std::string_view word = GetToken(text, 1);
            if (word.size() > 1 && word.back() == ';')
                word.remove_suffix(1);
            e.name.assign(word);
            out.entries.push_back(std::move(e));
            if (forDialog)
                out.listNames.emplace_back(Cut(text, 79));
            if (!NextEntry(in))
                break;
        }
        return ScanResult::Complete;
    }

    bool Description(LineReader& in, const std::vector<EntryRef>& entries, int index,
                     std::string& out) override
    {
        if (!in.Seek(entries[index].offset) || !in.ReadLine() || !FindLineCode(in, "DE"))
            return false;
        out = std::string(TrimLeft(CodeText(in.Line())));
        return true;
    }

    bool Letters(LineReader& in, const std::vector<EntryRef>& entries, int index,
                 std::string& out) override
    {
        if (!in.Seek(entries[index].offset) || !in.ReadLine())
            return false;
        if (!FindLineCode(in, "SQ")) {
            ShowNoNameMessage(*this);
            return false;
        }
        GatherLetters(in, out);
        return true;
    }

    // The declared lengths of the entries, raised to the letters actually present. An entry
    // without an SQ line or with a declared length of 0 gives 0, and is noted for the message
    // the framework shows about it.
    long MaxLength(LineReader& in, const std::vector<EntryRef>& entries,
                   const std::vector<int>&) override
    {
        long longest = 0;
        std::string letters;
        withoutLetters_ = -1;
        for (const EntryRef& e : entries) {
            const bool sq = in.Seek(e.offset) && in.ReadLine() && FindLineCode(in, "SQ");
            const long declared =
                sq ? std::strtol(std::string(GetToken(CodeText(in.Line()), 2)).c_str(), nullptr, 10)
                   : 0;
            if (declared <= 0) {
                withoutLetters_ = static_cast<int>(&e - entries.data());
                return 0;
            }
            letters.clear();
            GatherLetters(in, letters);
            longest = std::max({longest, declared, static_cast<long>(letters.size())});
        }
        return longest;
    }

    int EntryWithoutLetters(const std::vector<int>&) const override { return withoutLetters_; }
    void Reset() override { withoutLetters_ = -1; }

private:
    int withoutLetters_ = -1;
};

}  // namespace

std::string_view CodeText(std::string_view line)
{
    return line.substr(std::min<std::size_t>(2, line.size()));
}

bool FindLineCode(LineReader& in, std::string_view code)
{
    for (;;) {
        const std::string_view l = in.Line();
        if (StartsWith(l, "//"))
            return false;
        if (StartsWith(l, code))
            return true;
        if (!in.ReadLine())
            return false;
    }
}

bool NextEntry(LineReader& in)
{
    while (!StartsWith(in.Line(), "//"))
        if (!in.ReadLine())
            return false;
    return in.ReadLine();
}

ReaderFormat& ThisReaderFormat()
{
    static SwissProtFormat format;
    return format;
}

}  // namespace qv::reader
