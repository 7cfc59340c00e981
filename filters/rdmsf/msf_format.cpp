// Format hooks of the GCG/MSF import filter: a header with the MSF line, a "//" line, then
// blocks of sequence lines (with optional position lines above them); "." and "~" are gaps.
#include "block_format.h"
#include "import_entries.h"
#include "text_tools.h"

#include <algorithm>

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

// The numbers written above a block: leading blanks, then digits and blanks only.
bool IsPositionLine(std::string_view line)
{
    if (line.empty() || !IsSpace(line[0]))
        return false;
    const std::string_view t = Trim(line);
    return !t.empty() &&
           std::all_of(t.begin(), t.end(), [](char c) { return IsSpace(c) || (c >= '0' && c <= '9'); });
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
        while (in.ReadLine())
            if (!IsBlank(in.Line()))
                return IsMsfLine(in.Line());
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

    void NormaliseGaps(char* begin, char* end) const override
    {
        ReplaceBytes(begin, end, '.', '~', '-');
    }
};

}  // namespace

ReaderFormat& ThisReaderFormat()
{
    static MsfFormat format;
    return format;
}

}  // namespace qv::reader
