// PHYLIP layout: " ntax nchar", then blocks of 50 positions in groups of 10, separated by
// empty lines; the first block's lines open with the name field, later ones with as many
// blanks. Strict files have a name field of 10 columns and a blank; relaxed ones (a name
// longer than 10 or holding a blank) one column more than the longest name. Rows shorter than
// the longest are padded with end gaps, since every row must hold nchar letters. LF line ends.
#include "phylip_writer.h"

#include "padded_rows.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace qv::wrphy {

namespace {

constexpr std::size_t kStrictField = 10;
constexpr std::size_t kGroup = 10;
constexpr std::size_t kBlock = 50;

constexpr bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

class PhylipBlocks : public exportframe::BlockFormat {
public:
    PhylipBlocks(std::size_t field, std::size_t longest) : field_(field), longest_(longest) {}

    std::size_t LineLength(const exportframe::SeqText&, std::size_t start) const override
    {
        const std::size_t k = Width(start);
        return field_ + k + (k > 0 ? (k - 1) / kGroup : 0) + 1;
    }

    char* WriteLine(char* q, const exportframe::SeqText& s, std::size_t start) const override
    {
        const std::size_t name = start == 0 ? s.name.size() : 0;
        std::memcpy(q, s.name.data(), name);
        std::memset(q + name, ' ', field_ - name);
        q += field_;
        const std::size_t k = Width(start);
        const std::size_t have = s.letters.size() > start ? s.letters.size() - start : 0;
        for (std::size_t g = 0; g < k; g += kGroup) {
            if (g > 0)
                *q++ = ' ';
            const std::size_t n = std::min(kGroup, k - g);
            const std::size_t real = have > g ? std::min(n, have - g) : 0;
            std::memcpy(q, s.letters.data() + start + g, real);
            std::memset(q + real, '-', n - real);
            q += n;
        }
        *q++ = '\n';
        return q;
    }

    // An empty line between blocks.
    std::size_t TrailerLength(std::size_t start) const override
    {
        return start + kBlock < longest_ ? 1 : 0;
    }
    char* WriteTrailer(char* q, std::size_t start) const override
    {
        if (TrailerLength(start))
            *q++ = '\n';
        return q;
    }

private:
    std::size_t Width(std::size_t start) const
    {
        return start < longest_ ? std::min(kBlock, longest_ - start) : 0;
    }

    std::size_t field_;
    std::size_t longest_;
};

} // namespace

bool StrictNamesFit(std::span<const exportframe::SeqText> seqs)
{
    return std::all_of(seqs.begin(), seqs.end(), [](const exportframe::SeqText& s) {
        return !s.name.empty() && s.name.size() <= kStrictField &&
               std::none_of(s.name.begin(), s.name.end(), IsBlank);
    });
}

void WritePhylip(exportframe::OutBuffer& out, std::span<const exportframe::SeqText> seqs)
{
    exportframe::NameRule rule;
    if (StrictNamesFit(seqs))
        rule.field = rule.widest = kStrictField;
    const exportframe::PaddedRows padded = exportframe::MakePaddedRows(seqs, rule);
    const std::size_t longest = padded.length;
    std::size_t field = kStrictField;
    for (const std::string& n : padded.names)
        field = std::max(field, n.size());
    ++field;

    std::vector<exportframe::SeqText> rows(seqs.begin(), seqs.end());
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i].name = padded.names[i];

    char header[48];
    const int n = std::snprintf(header, sizeof header, " %zu %zu\n", seqs.size(), longest);
    out.Put(std::string_view(header, static_cast<std::size_t>(n)));
    PhylipBlocks blocks(field, longest);
    const std::size_t count = std::max<std::size_t>(1, (longest + kBlock - 1) / kBlock);
    exportframe::WriteBlocks(out, rows, kBlock, count, blocks);
}

} // namespace qv::wrphy
