// Format hooks of the Pearson import filter: entries start at ">" header lines, the name is
// the header text, the letters are every non-blank character of the lines that follow, with
// "." (the gap of A2M and aligned FASTA files) read as the editor's gap. Blank lines and ";"
// comment lines may stand before the first header.
#include "header_format.h"
#include "import_entries.h"
#include "text_tools.h"

#include <cstring>

namespace qv::reader {
namespace {

const FormatTexts kTexts = {
    "PEARSON",
    "PEARSON files",
    "ssq",
    "Not valid PEARSON file.\n No name provided.",
    "Quiravo PEARSON import filter\nVersion 2.0\n\nReads Pearson (FASTA) sequence files.",
};

// A2M writes "." for the gaps facing its insert columns (lower-case letters, kept as they
// are), aligned FASTA sometimes for every gap.
constexpr GapRewrite kGaps = {'.', '.', '-'};

class PearsonFormat final : public HeaderFormat {
public:
    const FormatTexts& Texts() const override { return kTexts; }

    bool Accepts(LineReader& in) override
    {
        while (in.ReadLine()) {
            const std::string_view l = in.Line();
            if (IsBlank(l) || StartsWith(l, ";"))
                continue;
            return StartsWith(l, ">") && !IsPirHeader(l);
        }
        return false;
    }

    bool Description(LineReader& in, const std::vector<EntryRef>& entries, int index,
                     std::string& out) override
    {
        if (!in.Seek(entries[index].offset) || !in.ReadLine())
            return false;
        out = std::string(in.Line().substr(1));
        return true;
    }

    bool Letters(LineReader& in, const std::vector<EntryRef>& entries, int index,
                 std::string& out) override
    {
        if (!in.Seek(entries[index].offset) || !in.ReadLine())
            return false;
        // Most files hold no ".": their letters are copied without the rewriting step.
        in.SkipToLineStart(kHeaderChar, [&](std::string_view s) {
            AppendLetters(s, out, std::memchr(s.data(), '.', s.size()) ? kGaps : GapRewrite{});
        });
        return true;
    }

    // Measured by the scan over every listed entry, which holds every chosen one.
    long MaxLength(LineReader&, const std::vector<EntryRef>&, const std::vector<int>&) override
    {
        return static_cast<long>(longestBody_);
    }

protected:
    bool EntryNames(std::string_view header, bool, std::string& listName,
                    std::string& name) const override
    {
        const std::string_view text = Trim(header.substr(1));
        listName.assign(text);
        name.assign(text);  // whole: the old name entry cuts to 80 itself
        return !text.empty();
    }
};

}  // namespace

ReaderFormat& ThisReaderFormat()
{
    static PearsonFormat format;
    return format;
}

}  // namespace qv::reader
