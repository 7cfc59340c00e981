// NEXUS layout: "#NEXUS", one DATA block with DIMENSIONS, FORMAT (protein, "-" gaps, "?"
// missing) and a MATRIX of one line per sequence, letters starting in one column and every row
// padded with end gaps to the longest (NCHAR holds for every row); LF line ends. Names are the
// shared blank-free, distinct ones, quoted where NEXUS would split them.
#include "nexus_writer.h"

#include "padded_rows.h"

#include <algorithm>
#include <string>

namespace qv::wrnex {

std::string NexusToken(std::string_view name)
{
    constexpr std::string_view kPunctuation = "()[]{}/\\,;:=*'\"`+-<>";
    if (!name.empty() && name.find_first_of(kPunctuation) == std::string_view::npos)
        return std::string(name);
    std::string quoted = "'";
    for (char c : name) {
        quoted += c;
        if (c == '\'')
            quoted += '\'';
    }
    return quoted + "'";
}

void WriteNexus(exportframe::OutBuffer& out, std::span<const exportframe::SeqText> seqs)
{
    const exportframe::PaddedRows rows = exportframe::MakePaddedRows(seqs, {});
    std::vector<std::string> tokens;
    tokens.reserve(seqs.size());
    std::size_t column = 0;
    for (const std::string& n : rows.names) {
        tokens.push_back(NexusToken(n));
        column = std::max(column, tokens.back().size() + 1);
    }

    out.Put("#NEXUS\nBEGIN DATA;\n  DIMENSIONS NTAX=" + std::to_string(seqs.size()) +
            " NCHAR=" + std::to_string(rows.length) + ";\n" +
            "  FORMAT DATATYPE=PROTEIN MISSING=? GAP=-;\n  MATRIX\n");
    for (std::size_t i = 0; i < seqs.size(); ++i) {
        out.Put(tokens[i]);
        out.Fill(' ', column - tokens[i].size());
        exportframe::PutPadded(out, seqs[i].letters, rows.length);
        out.Put('\n');
    }
    out.Put("  ;\nEND;\n");
}

} // namespace qv::wrnex
