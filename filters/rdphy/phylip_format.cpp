// Format hooks of the PHYLIP import filter: the "ntax nchar" header, then the rows, either
// interleaved (names in the first block only) or sequential (each row whole, over as many
// lines as it takes), with strict names (10 columns) or relaxed ones (up to the first blank).
// The layout is the one that fills every row with exactly nchar letters and uses every line,
// found in one counting pass over the file; a second pass gathers the letters. A file that no
// layout fits is refused with a message naming the row that disagrees with the header.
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
        std::size_t headerLine = 1;
        OddLetters odd;
        for (;;) {
            const std::uint64_t matrixStart = in.NextOffset();
            Choice choice = ChooseLayout(in, header);
            if (!in.Seek(matrixStart))
                return false;
            Layout layout(choice.layout.Interleaved(), choice.layout.Strict(), header);
            const std::size_t first = rows.size();
            Gather(in, header, layout, rows);
            if (!choice.fits)
                return Refuse(header, headerLine, choice, first, rows);
            odd.Look(rows, first);
            // The reader stands after the data set's last line, where the next one may start.
            headerLine += choice.lines;
            std::size_t skipped = 0;
            if (!NextDataSet(in, header, skipped)) {
                odd.Tell(*this);
                return true;
            }
            headerLine += skipped;
        }
    }

private:
    // Rows holding characters PHYLIP takes for no state (letters, digits, "-", "?", "." and
    // "*" are states): they are kept as written and told once for the file.
    class OddLetters {
    public:
        void Look(const std::vector<ParsedRow>& rows, std::size_t first)
        {
            for (std::size_t r = first; r < rows.size(); ++r) {
                const auto& letters = rows[r].letters;
                const auto it = std::find_if(letters.begin(), letters.end(), [](char c) {
                    return !IsAsciiAlnum(c) && c != '-' && c != '?' && c != '.' && c != '*';
                });
                if (it != letters.end() && count_++ == 0) {
                    example_.assign(1, '\'').append(1, *it).append("' in row ");
                    example_.append(std::to_string(r + 1))
                        .append(" (")
                        .append(rows[r].name)
                        .append(")");
                }
            }
        }
        void Tell(const ReaderFormat& format) const
        {
            if (count_ == 0)
                return;
            const std::string text = std::to_string(count_) +
                                     (count_ == 1 ? " row holds" : " rows hold") +
                                     " characters that are not sequence letters, e.g. " + example_ +
                                     "; they are kept as written.";
            ShowFormatMessage(format, text.c_str());
        }

    private:
        static bool IsAsciiAlnum(char c)
        {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        }
        std::size_t count_ = 0;
        std::string example_;
    };

    // The layout a data set is read with and the lines (blank ones included) it takes; for a
    // layout that does not fit, the line (counted from the header) that broke it.
    struct Choice {
        Layout layout;
        bool fits = false;
        std::size_t lines = 0;
    };

    // The first layout that fits, in PHYLIP's order of preference: interleaved before
    // sequential (interleaved is PHYLIP's default, sequential an option of its programs) and
    // strict names before relaxed ones. When none fits, the one that took the most lines
    // before it failed, for the message.
    static Choice ChooseLayout(LineReader& in, const phylip::Header& header)
    {
        std::array<Layout, 4> layouts = {Layout(true, true, header), Layout(true, false, header),
                                         Layout(false, true, header), Layout(false, false, header)};
        std::array<std::size_t, 4> ends = {0, 0, 0, 0};   // lines of each layout once complete
        std::array<std::size_t, 4> broke = {0, 0, 0, 0};  // the line that broke it
        std::size_t lines = 0;
        while (!Decided(layouts) && in.ReadLine()) {
            ++lines;
            const std::string_view line = WithoutLineEnd(in.Line());
            if (IsBlank(line))
                continue;
            phylip::Header next;
            const bool isHeader = phylip::ParseHeader(line, next);
            const phylip::LineCounts counts = phylip::CountLine(line);
            for (std::size_t k = 0; k < layouts.size(); ++k) {
                const bool wasComplete = layouts[k].Complete();
                const bool wasBroken = layouts[k].Broken();
                layouts[k].Follow(counts, isHeader);
                if (!wasComplete && layouts[k].Complete())
                    ends[k] = lines;
                if (!wasBroken && layouts[k].Broken())
                    broke[k] = lines;
            }
        }
        if (!Decided(layouts))
            for (Layout& l : layouts)
                l.End();
        for (std::size_t k = 0; k < layouts.size(); ++k)
            if (layouts[k].Fits())
                return Choice{layouts[k], true, ends[k]};
        std::size_t best = 0;
        for (std::size_t k = 1; k < layouts.size(); ++k)
            if (layouts[k].Taken() > layouts[best].Taken())
                best = k;
        return Choice{layouts[best], false, broke[best]};
    }

    // Whether the first layout in the order of preference that may still fit does fit.
    static bool Decided(const std::array<Layout, 4>& layouts)
    {
        for (const Layout& l : layouts)
            if (!l.Broken())
                return l.Fits();
        return true;
    }

    // Reads up to the header of the next data set; false when none follows.
    static bool NextDataSet(LineReader& in, phylip::Header& header, std::size_t& lines)
    {
        while (in.ReadLine()) {
            ++lines;
            if (!IsBlank(in.Line()))
                return phylip::ParseHeader(WithoutLineEnd(in.Line()), header);
        }
        return false;
    }

    // No layout gives the header's rows of nchar letters: the file is refused with what
    // disagrees, as the closest layout reads it, rather than read into rows it may not hold.
    // A row without a name is left to the scan, which reports it as every reader does.
    bool Refuse(const phylip::Header& header, std::size_t headerLine, const Choice& choice,
                std::size_t first, std::vector<ParsedRow>& rows) const
    {
        std::string text = "Not valid PHYLIP file.\n The header on line " +
                           std::to_string(headerLine) + " says " + std::to_string(header.ntax) +
                           " rows of " + std::to_string(header.nchar) + " letters";
        std::size_t bad = first;
        while (bad < rows.size() && rows[bad].letters.size() == header.nchar &&
               !rows[bad].name.empty())
            ++bad;
        const std::size_t found = rows.size() - first;
        if (bad < rows.size() && rows[bad].name.empty()) {
            rows.resize(bad + 1);
            return true;
        }
        if (bad < rows.size())
            text += ", but row " + std::to_string(bad - first + 1) + " (" + rows[bad].name +
                    ") holds " + std::to_string(rows[bad].letters.size()) + " letters";
        else if (found < header.ntax)
            text += ", but the file holds " + std::to_string(found) + " rows";
        else
            text +=
                ", but line " + std::to_string(headerLine + choice.lines) + " belongs to no row";
        text += choice.layout.Interleaved() ? " when the rows are read interleaved."
                                            : " when the rows are read sequentially.";
        rows.resize(first);
        ShowFormatMessage(*this, text.c_str());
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
