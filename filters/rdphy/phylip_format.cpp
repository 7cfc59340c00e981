// Format hooks of the PHYLIP import filter: the "ntax nchar" header, then the rows, either
// interleaved (names in the first block only) or sequential (each row whole, over as many
// lines as it takes), with strict names (10 columns) or relaxed ones (up to the first blank).
// The layout is the one that fills every row with exactly nchar letters, found in one counting
// pass over the file; a second pass gathers the letters.
#include "import_entries.h"
#include "parsed_format.h"
#include "phylip_layout.h"
#include "text_tools.h"

#include <algorithm>
#include <array>

namespace qv::reader {
namespace {

using phylip::Layout;

const FormatTexts kTexts = {
    "PHYLIP",
    "PHYLIP files",
    "phy",
    "Not valid PHYLIP file.\n No name provided.",
    "Quiravo PHYLIP import filter\nVersion 2.0\n\nReads PHYLIP alignments, interleaved or "
    "sequential, with strict or relaxed names.",
};

class PhylipFormat final : public ParsedFormat {
public:
    const FormatTexts& Texts() const override { return kTexts; }

    bool Accepts(LineReader& in) override
    {
        phylip::Header header;
        return in.ReadLine() && phylip::ParseHeader(WithoutLineEnd(in.Line()), header);
    }

protected:
    bool Parse(LineReader& in, std::vector<ParsedRow>& rows) override
    {
        phylip::Header header;
        if (!in.ReadLine() || !phylip::ParseHeader(WithoutLineEnd(in.Line()), header))
            return false;
        // A file may hold several data sets, each with its own header; all are listed.
        for (;;) {
            const std::uint64_t matrixStart = in.NextOffset();
            const Layout chosen = ChooseLayout(in, header);
            if (!in.Seek(matrixStart))
                return false;
            Layout layout(chosen.Interleaved(), chosen.Strict(), header);
            Gather(in, header, layout, rows);
            if (!layout.Complete() || !NextDataSet(in, header))
                return true;
        }
    }

private:
    // Interleaved before sequential and strict before relaxed, as PHYLIP itself reads; when
    // two layouts both fit they read the same names and letters. When none fits the counts
    // (a wrong header), the rows are read interleaved, with relaxed names if a strict name
    // would hold a blank.
    static Layout ChooseLayout(LineReader& in, const phylip::Header& header)
    {
        std::array<Layout, 4> layouts = {Layout(true, true, header), Layout(true, false, header),
                                         Layout(false, true, header), Layout(false, false, header)};
        bool blankInStrictName = false;
        std::size_t lines = 0;
        while (!Decided(layouts) && in.ReadLine()) {
            const std::string_view line = WithoutLineEnd(in.Line());
            if (IsBlank(line))
                continue;
            if (lines++ < header.ntax) {
                std::string_view name, letters;
                phylip::SplitNameLine(line, true, name, letters);
                blankInStrictName |= std::any_of(name.begin(), name.end(), IsSpace);
            }
            const phylip::LineCounts counts = phylip::CountLine(line);
            for (Layout& l : layouts)
                if (!l.Broken() && !l.Complete())
                    l.Add(l.LettersOf(counts));
        }
        for (const Layout& l : layouts)
            if (l.Complete() && !l.Broken())
                return l;
        return layouts[blankInStrictName ? 1 : 0];
    }

    // Whether the first layout in the order of preference that still fits has completed.
    static bool Decided(const std::array<Layout, 4>& layouts)
    {
        for (const Layout& l : layouts)
            if (!l.Broken())
                return l.Complete();
        return true;
    }

    // Reads up to the header of the next data set; false when none follows.
    static bool NextDataSet(LineReader& in, phylip::Header& header)
    {
        while (in.ReadLine())
            if (!IsBlank(in.Line()))
                return phylip::ParseHeader(WithoutLineEnd(in.Line()), header);
        return false;
    }

    static void Gather(LineReader& in, const phylip::Header& header, Layout& layout,
                       std::vector<ParsedRow>& rows)
    {
        // Rows are sized up front when the header's counts fit in the file at all.
        const bool plausible = header.nchar <= in.Size() / header.ntax;
        const std::size_t first = rows.size();  // this data set's first row
        while (!layout.Complete() && in.ReadLine()) {
            const std::string_view line = WithoutLineEnd(in.Line());
            if (IsBlank(line))
                continue;
            std::string_view letters = line;
            if (layout.AtName()) {
                std::string_view name;
                phylip::SplitNameLine(line, layout.Strict(), name, letters);
                rows.push_back(ParsedRow{std::string(name), {}, {}, {}});
                if (plausible)
                    rows.back().letters.reserve(header.nchar);
            }
            const std::size_t row = first + layout.Row();
            if (row >= rows.size())
                break;
            layout.Add(AppendLetters(letters, rows[row].letters));
        }
    }
};

}  // namespace

ReaderFormat& ThisReaderFormat()
{
    static PhylipFormat format;
    return format;
}

}  // namespace qv::reader
