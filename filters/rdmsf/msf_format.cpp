// Format hooks of the GCG/MSF import filter: a header with the MSF line (below any lines of
// text, such as PileUp's or a "!!AA_MULTIPLE_ALIGNMENT 1.0" line), a "//" line, then blocks
// of sequence lines (with optional position lines above them); "." and "~" are gaps.
#include "block_format.h"
#include "import_entries.h"
#include "kept_lines.h"
#include "text_tools.h"

#include <algorithm>
#include <string>
#include <vector>

namespace qv::reader {
namespace {

const FormatTexts kTexts = {
    "GCG",
    "GCG/MSF files",
    "msf",
    "Not valid GCG file.\n No name provided.",
    "Quiravo GCG/MSF import filter\nVersion 2.0\n\nReads GCG multiple sequence files.",
};

// "MSF: ..." or, as GCG and most programs write it, "<file name>  MSF: ...".
bool IsMsfLine(std::string_view line)
{
    const std::string_view t = TrimLeft(line);
    return StartsWith(t, "MSF") || StartsWith(GetToken(t, 2), "MSF:");
}

// The MSF line as GCG ends it, with "..", wherever it stands in the header.
bool IsEndedMsfLine(std::string_view line)
{
    const std::string_view t = Trim(line);
    if (t.size() < 2 || t.substr(t.size() - 2) != "..")
        return false;
    for (int k = 1;; ++k) {
        const std::string_view token = GetToken(t, k);
        if (token.empty())
            return false;
        if (token == "MSF:")
            return true;
    }
}

// How many lines of text may stand above the MSF line (PileUp writes about ten).
constexpr int kHeaderLinesBeforeMsf = 200;

// The numbers written above a block: leading blanks, then digits and blanks only.
bool IsPositionLine(std::string_view line)
{
    if (line.empty() || !IsSpace(line[0]))
        return false;
    const std::string_view t = Trim(line);
    return !t.empty() && std::all_of(t.begin(), t.end(),
                                     [](char c) { return IsSpace(c) || (c >= '0' && c <= '9'); });
}

// Name parsing: the header's " Name:" lines tell how the block lines are split.

// The name of a header " Name:" line. This editor's own files give it a fixed field of 15
// characters followed by " oo  Len:", in which a name may hold blanks; other writers give
// one word.
std::string_view HeaderName(std::string_view line)
{
    constexpr std::string_view kPrefix = " Name: ";
    constexpr std::size_t kField = 15;
    if (StartsWith(line, kPrefix) && line.size() >= kPrefix.size() + kField &&
        line.substr(kPrefix.size() + kField, 9) == " oo  Len:")
        return Trim(line.substr(kPrefix.size(), kField));
    return GetToken(TrimLeft(line), 2);
}

// The names of the header's " Name:" lines, in file order, kept in names; the reader ends
// anywhere.
void HeaderNames(LineReader& in, KeptLines& names)
{
    if (!in.Seek(0) || !in.ReadLine())
        return;
    while (in.ReadLine()) {
        const std::string_view l = WithoutLineEnd(in.Line());
        const std::string_view t = TrimLeft(l);
        if (StartsWith(t, "//"))
            break;
        if (StartsWith(t, "Name:") || StartsWith(t, "Name "))
            names.Add(HeaderName(l));
    }
}

// Whether the block lines, split in the given layout, begin with the header's names.
bool NamesMatch(const std::vector<std::string_view>& firstBlock,
                const std::vector<std::string_view>& names, bool fixed)
{
    if (firstBlock.size() != names.size())
        return false;
    for (std::size_t i = 0; i < firstBlock.size(); ++i) {
        std::string_view name, letters;
        BlockFormat::SplitLine(firstBlock[i], fixed, name, letters);
        if (name != names[i])
            return false;
    }
    return true;
}

class MsfFormat final : public BlockFormat {
public:
    const FormatTexts& Texts() const override { return kTexts; }

    bool Accepts(LineReader& in) override
    {
        if (!in.ReadLine())
            return false;
        const std::string_view first = TrimRight(in.Line());
        if (IsMsfLine(first) && first.size() >= 2 && first.substr(first.size() - 2) == "..")
            return true;  // a file that opens with its MSF line
        bool second = true;
        for (int n = 0; n < kHeaderLinesBeforeMsf && in.ReadLine();) {
            const std::string_view l = in.Line();
            if (IsBlank(l))
                continue;
            if ((second && IsMsfLine(l)) || IsEndedMsfLine(l))
                return true;
            if (StartsWith(TrimLeft(l), "//"))
                return false;  // the header ended without an MSF line
            second = false;
            ++n;
        }
        return false;
    }

protected:
    bool PositionOnFirstBlock(LineReader& in) const override
    {
        if (!in.ReadLine())
            return false;
        bool found = false;
        while (in.ReadLine())
            if (StartsWith(TrimLeft(in.Line()), "//")) {
                found = true;
                break;
            }
        if (!found)
            return false;
        while (in.ReadLine())
            if (IsBlockLine(in.Line()))
                return true;
        return false;
    }

    bool IsBlockLine(std::string_view line) const override
    {
        return !IsBlank(line) && !IsPositionLine(line);
    }

    // The header names pick the layout whose block lines carry them; when both or neither
    // do, the first block decides.
    bool FixedLayout(LineReader& in, const std::vector<std::string_view>& firstBlock) override
    {
        KeptLines kept(in);
        HeaderNames(in, kept);
        const std::vector<std::string_view>& names = kept.Lines();
        const bool fixed = NamesMatch(firstBlock, names, true);
        if (fixed != NamesMatch(firstBlock, names, false))
            return fixed;
        return ChooseFixedLayout(firstBlock);
    }

    GapRewrite Gaps() const override { return {'.', '~', '-'}; }

    // GCG puts the positions above the blocks, never a count after the letters: a group of
    // digits at a line's end is letters (the states of STANDARD data).
    bool MayEndLinesWithCounts() const override { return false; }
};

}  // namespace

ReaderFormat& ThisReaderFormat()
{
    static MsfFormat format;
    return format;
}

}  // namespace qv::reader
