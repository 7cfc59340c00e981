// Stockholm layout: "# STOCKHOLM 1.0", then "name letters" per sequence with the letters
// starting in one column, every row padded with end gaps to the longest (the format wants rows
// of one length), and "//"; LF line ends. Names are the shared blank-free, distinct ones.
#include "stockholm_writer.h"

#include "export_names.h"

#include <algorithm>

namespace qv::wrstk {

void WriteStockholm(exportframe::OutBuffer& out, std::span<const exportframe::SeqText> seqs)
{
    std::vector<std::string_view> given;
    given.reserve(seqs.size());
    std::size_t longest = 0;
    for (const auto& s : seqs) {
        given.push_back(s.name);
        longest = std::max(longest, s.letters.size());
    }
    const exportframe::ExportNames names = exportframe::MakeExportNames(given, {});
    std::size_t column = 0;
    for (const std::string& n : names.names)
        column = std::max(column, n.size() + 1);

    out.Put("# STOCKHOLM 1.0\n");
    for (std::size_t i = 0; i < seqs.size(); ++i) {
        out.Put(names.names[i]);
        out.Fill(' ', column - names.names[i].size());
        out.Put(seqs[i].letters);
        out.Fill('-', longest - seqs[i].letters.size());
        out.Put('\n');
    }
    out.Put("//\n");
}

} // namespace qv::wrstk
