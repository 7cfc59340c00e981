// Stockholm layout: "# STOCKHOLM 1.0", then "name letters" per sequence with the letters
// starting in one column, every row padded with end gaps to the longest (the format wants rows
// of one length), and "//"; LF line ends. Names are the shared blank-free, distinct ones;
// the words after a name's identifier (a FASTA description) go to a "#=GS name DE" line.
#include "stockholm_writer.h"

#include "export_names.h"
#include "padded_rows.h"

#include <algorithm>

namespace qv::wrstk {

void WriteStockholm(exportframe::OutBuffer& out, std::span<const exportframe::SeqText> seqs)
{
    exportframe::NameRule rule;
    rule.describedApart = true;
    const exportframe::PaddedRows rows = exportframe::MakePaddedRows(seqs, rule);
    std::size_t column = 0;
    for (const std::string& n : rows.names)
        column = std::max(column, n.size() + 1);

    out.Put("# STOCKHOLM 1.0\n");
    for (std::size_t i = 0; i < seqs.size(); ++i) {
        const std::string_view description = exportframe::DescriptionOf(seqs[i].name);
        if (description.empty())
            continue;
        out.Put("#=GS ");
        out.Put(rows.names[i]);
        out.Fill(' ', column - rows.names[i].size());
        out.Put("DE ");
        out.Put(description);
        out.Put('\n');
    }
    for (std::size_t i = 0; i < seqs.size(); ++i) {
        out.Put(rows.names[i]);
        out.Fill(' ', column - rows.names[i].size());
        exportframe::PutPadded(out, seqs[i].letters, rows.length);
        out.Put('\n');
    }
    out.Put("//\n");
}

}  // namespace qv::wrstk
