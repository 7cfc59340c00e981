// CLUSTAL layout: title, two empty lines, then blocks of 60 positions: one line per sequence
// (name field, space, letters), the conservation line and an empty line. Rows shorter than
// the longest are padded with end gaps and lines end in LF, as Clustal Omega and Biopython
// read them; the older layout pads every line to 60 columns with blanks and ends lines in
// CR LF.
#include "clustal_writer.h"

#include "conservation.h"
#include "export_names.h"
#include "export_report.h"

#include <algorithm>

namespace qv::wraln {

namespace {

constexpr std::size_t kBlock = 60;
// Names are one word in a field of 15 characters, wider (as other CLUSTAL writers make it)
// when a file's identifiers are longer, up to the 30 characters most readers keep; the words
// of a name with blanks are joined with "_" where that fits.
constexpr exportframe::NameRule kNames = {15, 30, false, true};

class ClustalBlocks : public exportframe::BlockFormat {
public:
    ClustalBlocks(std::size_t longest, std::size_t nameField, bool seed)
        : longest_(longest), nameField_(nameField), seed_(seed),
          eol_(seed ? std::string_view("\r\n") : std::string_view("\n"))
    {}

    std::size_t LineLength(const exportframe::SeqText&, std::size_t start) const override
    {
        return nameField_ + 1 + (seed_ ? kBlock : Width(start)) + eol_.size();
    }

    char* WriteLine(char* q, const exportframe::SeqText& s, std::size_t start) const override
    {
        const std::size_t nameLen = std::min(s.name.size(), nameField_);
        std::memcpy(q, s.name.data(), nameLen);
        std::memset(q + nameLen, ' ', nameField_ - nameLen + 1);
        q += nameField_ + 1;
        const std::size_t k =
            start < s.letters.size() ? std::min(kBlock, s.letters.size() - start) : 0;
        std::memcpy(q, s.letters.data() + start, k);
        // The older layout fills the line with blanks, the other the row with end gaps.
        const std::size_t line = seed_ ? kBlock : Width(start);
        std::memset(q + k, seed_ ? ' ' : '-', line - k);
        q += line;
        std::memcpy(q, eol_.data(), eol_.size());
        return q + eol_.size();
    }

    void ScanColumns(std::span<const exportframe::SeqText> seqs, std::size_t from,
                     std::size_t to) override
    {
        to = std::min(to, longest_);
        from_ = from;
        marks_.assign(to - from, ' ');
        ConservationMarks(seqs, from, to - from, marks_.data());
    }

    std::size_t TrailerLength(std::size_t start) const override
    {
        return nameField_ + 1 + Width(start) + 2 * eol_.size();
    }

    char* WriteTrailer(char* q, std::size_t start) const override
    {
        std::memset(q, ' ', nameField_ + 1);
        q += nameField_ + 1;
        const std::size_t w = Width(start);
        std::memcpy(q, marks_.data() + (start - from_), w);
        q += w;
        for (int k = 0; k < 2; ++k, q += eol_.size())
            std::memcpy(q, eol_.data(), eol_.size());
        return q;
    }

private:
    std::size_t Width(std::size_t start) const { return std::min(kBlock, longest_ - start); }

    std::size_t longest_;
    std::size_t nameField_;
    bool seed_;
    std::string_view eol_;
    std::size_t from_ = 0;
    std::vector<char> marks_;
};

}  // namespace

void WriteClustal(exportframe::OutBuffer& out, std::span<const exportframe::SeqText> given)
{
    const exportframe::SaveStyle& style = exportframe::CurrentStyle();
    out.Put("CLUSTAL V multiple sequence alignment");
    for (int k = 0; k < 3; ++k)
        out.Put(style.Eol());
    exportframe::ExportNames names;
    const std::vector<exportframe::SeqText> seqs =
        exportframe::WithExportNames(given, kNames, names);
    std::size_t longest = 0;
    for (const auto& s : seqs)
        longest = std::max(longest, s.letters.size());
    ClustalBlocks blocks(longest, names.width, style.seedLayout);
    exportframe::WriteBlocks(out, seqs, kBlock, (longest + kBlock - 1) / kBlock, blocks);
}

}  // namespace qv::wraln
