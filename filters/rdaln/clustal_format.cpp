// Format hooks of the CLUSTAL import filter: a "CLUSTAL" title line, then blocks of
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

class ClustalFormat final : public BlockFormat {
public:
    const FormatTexts& Texts() const override { return kTexts; }

    bool Accepts(LineReader& in) override
    {
        return in.ReadLine() && StartsWith(in.Line(), "CLUSTAL");
    }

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
