// CLUSTAL V layout: title, two empty lines, then blocks of 60 positions: one 76-character
// line per sequence (name field, space, letters padded to 60), the conservation line and an
// empty line; CR LF line ends.
#include "clustal_writer.h"

#include "conservation.h"
#include "export_names.h"

#include <algorithm>

namespace qv::wraln {

namespace {

constexpr std::size_t kBlock = 60;
// Names are one word in a field of 15 characters, wider (as other CLUSTAL writers make it)
// when a file's identifiers are longer, up to the 30 characters most readers keep.
constexpr exportframe::NameRule kNames = {15, 30, false};

class ClustalBlocks : public exportframe::BlockFormat {
public:
    ClustalBlocks(std::size_t longest, std::size_t nameField)
        : longest_(longest), nameField_(nameField)
    {
    }

    std::size_t LineLength(const exportframe::SeqText&, std::size_t) const override
    {
        return nameField_ + 1 + kBlock + 2;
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
        std::memset(q + k, ' ', kBlock - k);
        q += kBlock;
        *q++ = '\r';
        *q++ = '\n';
        return q;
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
        return nameField_ + 1 + Width(start) + 4;
    }

    char* WriteTrailer(char* q, std::size_t start) const override
    {
        std::memset(q, ' ', nameField_ + 1);
        q += nameField_ + 1;
        const std::size_t w = Width(start);
        std::memcpy(q, marks_.data() + (start - from_), w);
        q += w;
        std::memcpy(q, "\r\n\r\n", 4);
        return q + 4;
    }

private:
    std::size_t Width(std::size_t start) const { return std::min(kBlock, longest_ - start); }

    std::size_t longest_;
    std::size_t nameField_;
    std::size_t from_ = 0;
    std::vector<char> marks_;
};

} // namespace

void WriteClustal(exportframe::OutBuffer& out, std::span<const exportframe::SeqText> given)
{
    out.Put("CLUSTAL V multiple sequence alignment\r\n\r\n\r\n");
    exportframe::ExportNames names;
    const std::vector<exportframe::SeqText> seqs = exportframe::WithExportNames(given, kNames, names);
    std::size_t longest = 0;
    for (const auto& s : seqs)
        longest = std::max(longest, s.letters.size());
    ClustalBlocks blocks(longest, names.width);
    exportframe::WriteBlocks(out, seqs, kBlock, (longest + kBlock - 1) / kBlock, blocks);
}

} // namespace qv::wraln
