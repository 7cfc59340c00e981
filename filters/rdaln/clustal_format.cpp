// Format hooks of the CLUSTAL import filter: a title line naming the aligner, then blocks of
// sequence lines separated by blank lines and the conservation lines under each block.
#include "block_format.h"
#include "import_entries.h"
#include "text_tools.h"

namespace qv::reader {
namespace {

const FormatTexts kTexts = {
    "CLUSTAL V",
    "ClustalV files",
    "aln",
    "Not valid CLUSTAL V file.\n No name provided.",
    "Quiravo CLUSTAL import filter\nVersion 2.0\n\nReads CLUSTAL alignment files.",
};

// How the title lines of the programs writing this format begin: Clustal's own ("CLUSTAL W
// (1.83)", "CLUSTAL O(1.2.4)", MAFFT's "CLUSTAL format alignment by MAFFT") and the aligners
// that write their name above the same body.
constexpr std::string_view kTitleStarts[] = {
    "CLUSTAL", "MUSCLE", "PROBCONS", "MSAPROBS", "Kalign", "T-COFFEE",
};

// Any other aligner's title in the words those programs use.
constexpr std::string_view kTitleEnds[] = {
    "multiple sequence alignment",
    "alignment in ClustalW format",
};

bool IsTitleLine(std::string_view line)
{
    for (const std::string_view start : kTitleStarts)
        if (StartsWith(line, start))
            return true;
    const std::string_view t = TrimRight(line);
    for (const std::string_view end : kTitleEnds)
        if (t.size() > end.size() && t.substr(t.size() - end.size()) == end && !IsSpace(t[0]))
            return true;
    return false;
}

class ClustalFormat final : public BlockFormat {
public:
    const FormatTexts& Texts() const override { return kTexts; }

    bool Accepts(LineReader& in) override { return in.ReadLine() && IsTitleLine(in.Line()); }

protected:
    bool PositionOnFirstBlock(LineReader& in) const override
    {
        if (!in.ReadLine())
            return false;
        while (in.ReadLine())
            if (!IsBlank(in.Line()))
                return true;
        return false;
    }

    // Sequence lines start with their name; blank lines and the conservation lines, which
    // start with blanks whatever the width of the name column, separate the blocks.
    bool IsBlockLine(std::string_view line) const override
    {
        return !line.empty() && !IsSpace(line[0]);
    }

    // CLUSTAL letters hold no blanks, so a name field with a blank between words is a
    // name of this editor's fixed layout even when every first word has the same width.
    bool FixedLayout(LineReader&, const std::vector<std::string_view>& firstBlock) override
    {
        return FixedNamesHoldBlanks(firstBlock) || ChooseFixedLayout(firstBlock);
    }
};

}  // namespace

ReaderFormat& ThisReaderFormat()
{
    static ClustalFormat format;
    return format;
}

}  // namespace qv::reader
