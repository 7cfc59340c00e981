// PHYLIP layout: " ntax nchar", then blocks of 50 positions in groups of 10, separated by
// empty lines; the first block's lines open with the name field, later ones with as many
// blanks. A name's words are joined with "_", as seqret and Biopython write them. Strict files
// have a name field of 10 columns and a blank; relaxed ones (a name longer than 10) one column
// more than the longest name. Rows shorter than
// the longest are padded with end gaps, since every row must hold nchar letters. LF line ends.
#include "phylip_writer.h"

#include "name_changes.h"
#include "padded_rows.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace qv::wrphy {

namespace {

constexpr std::size_t kStrictField = 10;
constexpr std::size_t kGroup = 10;
constexpr std::size_t kBlock = 50;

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

}  // namespace

std::vector<std::string> PhylipNames(std::span<const exportframe::SeqText> seqs)
{
    std::vector<std::string> joined;
    joined.reserve(seqs.size());
    bool strict = true;
    for (const exportframe::SeqText& s : seqs) {
        joined.push_back(exportframe::JoinWords(s.name));
        strict = strict && joined.back().size() <= kStrictField;  // an empty one becomes "seqN"
    }
    const std::vector<std::string_view> given(joined.begin(), joined.end());
    exportframe::NameRule rule;
    if (strict)
        rule.field = rule.widest = kStrictField;
    return exportframe::MakeExportNames(given, rule).names;
}

void WritePhylip(exportframe::OutBuffer& out, std::span<const exportframe::SeqText> seqs)
{
    const std::vector<std::string> names = exportframe::NoteNameChanges(seqs, PhylipNames);
    std::size_t longest = 0;
    std::size_t field = kStrictField;
    std::vector<exportframe::SeqText> rows(seqs.begin(), seqs.end());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].name = names[i];
        field = std::max(field, names[i].size());
        longest = std::max(longest, rows[i].letters.size());
    }
    ++field;

    char header[48];
    const int n = std::snprintf(header, sizeof header, " %zu %zu\n", seqs.size(), longest);
    out.Put(std::string_view(header, static_cast<std::size_t>(n)));
    PhylipBlocks blocks(field, longest);
    const std::size_t count = std::max<std::size_t>(1, (longest + kBlock - 1) / kBlock);
    exportframe::WriteBlocks(out, rows, kBlock, count, blocks);
}

}  // namespace qv::wrphy
