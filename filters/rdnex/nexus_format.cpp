// Format hooks of the NEXUS import filter: "#NEXUS", then blocks; the rows are those of every
// DATA or CHARACTERS block's MATRIX, each its own alignment (see nexus_reader.h).
#include "import_entries.h"
#include "nexus_reader.h"
#include "parsed_format.h"
#include "text_tools.h"

namespace qv::reader {
namespace {

const FormatTexts kTexts = {
    "NEXUS",
    "NEXUS files",
    "nex",
    "Not valid NEXUS file.\n No name provided.",
    "Quiravo NEXUS import filter\nVersion 2.0\n\nReads the character matrix of NEXUS files.",
};

bool IsNexusLine(std::string_view line)
{
    const std::string_view t = TrimLeft(line);
    if (t.size() < 6 || t[0] != '#')
        return false;
    for (std::size_t i = 1; i < 6; ++i)
        if ((t[i] & ~0x20) != "#NEXUS"[i])
            return false;
    return true;
}

class NexusFormat final : public ParsedFormat {
public:
    const FormatTexts& Texts() const override { return kTexts; }

    bool Accepts(LineReader& in) override { return in.ReadLine() && IsNexusLine(in.Line()); }

protected:
    bool Parse(LineReader& in, std::vector<ParsedRow>& rows) override
    {
        if (!in.ReadLine() || !IsNexusLine(in.Line()))
            return false;
        nexus::MatrixReader matrix(rows, in.Size());
        while (!matrix.Done() && in.ReadLine())
            matrix.Line(WithoutLineEnd(in.Line()));
        if (matrix.Finish())
            return true;
        if (!matrix.Fault().empty())
            ShowFormatMessage(*this, matrix.Fault().c_str());
        return false;
    }
};

}  // namespace

ReaderFormat& ThisReaderFormat()
{
    static NexusFormat format;
    return format;
}

}  // namespace qv::reader
