// CLUSTAL V layout: title, two empty lines, then blocks of 60 positions: one 76-character
// line per sequence (name field, space, letters padded to 60), the conservation line and an
// empty line; CR LF line ends.
#include "clustal_writer.h"

#include "conservation.h"

#include <algorithm>

namespace qv::wraln {

namespace {
constexpr std::size_t kBlock = 60;
constexpr std::size_t kNameField = 15;
} // namespace

void WriteClustal(exportframe::OutBuffer& out, std::span<const exportframe::SeqText> seqs)
{
    out.Put("CLUSTAL V multiple sequence alignment\r\n\r\n\r\n");
    std::size_t longest = 0;
    for (const auto& s : seqs)
        longest = std::max(longest, s.letters.size());

    char marks[kBlock];
    for (std::size_t start = 0; start < longest; start += kBlock) {
        const std::size_t width = std::min(kBlock, longest - start);
        for (const auto& s : seqs) {
            char* p = out.Reserve(kNameField + 1 + kBlock + 2);
            char* q = p;
            const std::size_t nameLen = std::min(s.name.size(), kNameField);
            std::memcpy(q, s.name.data(), nameLen);
            std::memset(q + nameLen, ' ', kNameField - nameLen + 1);
            q += kNameField + 1;
            const std::size_t k =
                start < s.letters.size() ? std::min(kBlock, s.letters.size() - start) : 0;
            std::memcpy(q, s.letters.data() + start, k);
            std::memset(q + k, ' ', kBlock - k);
            q += kBlock;
            *q++ = '\r';
            *q++ = '\n';
            out.Commit(static_cast<std::size_t>(q - p));
        }
        ConservationMarks(seqs, start, width, marks);
        out.Fill(' ', kNameField + 1);
        out.Put(std::string_view(marks, width));
        out.Put("\r\n\r\n");
    }
}

} // namespace qv::wraln
