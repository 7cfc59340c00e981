// NEXUS layout: "#NEXUS", one DATA block with DIMENSIONS, FORMAT (the data type the letters
// are, "-" gaps, "?" missing) and a MATRIX of one line per sequence, letters starting in one
// column and every row padded with end gaps to the longest (NCHAR holds for every row); LF
// line ends. Names keep their words, quoted where NEXUS would split them; the shared rule keeps
// them distinct as NEXUS taxa, where "_" and a blank are one.
#include "nexus_writer.h"

#include "name_changes.h"
#include "padded_rows.h"

#include <algorithm>
#include <array>
#include <string>

namespace qv::wrnex {

namespace {

char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

std::string NexusToken(std::string_view name)
{
    constexpr std::string_view kPunctuation = "()[]{}/\\,;:=*'\"`+-<> \t";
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

std::vector<std::string> NexusNames(std::span<const exportframe::SeqText> seqs)
{
    // The rule sees each name as one word, its blanks as "_", so names that differ only there
    // (one taxon to a NEXUS reader) are told apart; a name it keeps is written with its words.
    std::vector<std::string> joined;
    joined.reserve(seqs.size());
    for (const exportframe::SeqText& s : seqs)
        joined.push_back(exportframe::JoinWords(s.name));
    const std::vector<std::string_view> given(joined.begin(), joined.end());
    std::vector<std::string> names = exportframe::MakeExportNames(given, {}).names;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == joined[i])
            names[i] = exportframe::JoinWords(seqs[i].name, ' ');
    return names;
}

DataType NexusDataType(std::span<const exportframe::SeqText> seqs)
{
    // Which characters occur, gaps and missing positions aside.
    std::array<bool, 256> seen{};
    for (const exportframe::SeqText& s : seqs)
        for (char c : s.letters)
            seen[static_cast<unsigned char>(Upper(c))] = true;
    seen['-'] = seen['?'] = seen['.'] = false;
    const auto only = [&](std::string_view allowed) {
        for (std::size_t c = 0; c < seen.size(); ++c)
            if (seen[c] && allowed.find(static_cast<char>(c)) == std::string_view::npos)
                return false;
        return true;
    };
    const bool any = std::find(seen.begin(), seen.end(), true) != seen.end();
    DataType type;
    if (!any)
        return type;
    if (only("0123456789")) {
        type.name = "STANDARD";
        for (char c = '0'; c <= '9'; ++c)
            if (seen[static_cast<unsigned char>(c)])
                type.symbols += c;
        return type;
    }
    // Nucleotides with their ambiguity codes; a file of those alone with neither T nor U
    // (ambiguity codes are amino acids too) stays protein.
    constexpr std::string_view kAmbiguity = "ACGNRYKMSWBDHV";
    const bool t = seen['T'], u = seen['U'];
    if (t != u && only(std::string(kAmbiguity) + (t ? "T" : "U")))
        type.name = t ? "DNA" : "RNA";
    return type;
}

void WriteNexus(exportframe::OutBuffer& out, std::span<const exportframe::SeqText> seqs)
{
    const std::vector<std::string> names = exportframe::NoteNameChanges(seqs, NexusNames);
    std::vector<std::string> tokens;
    tokens.reserve(seqs.size());
    std::size_t column = 0;
    std::size_t length = 0;
    for (std::size_t i = 0; i < seqs.size(); ++i) {
        tokens.push_back(NexusToken(names[i]));
        column = std::max(column, tokens.back().size() + 1);
        length = std::max(length, seqs[i].letters.size());
    }
    const DataType type = NexusDataType(seqs);
    std::string format = "  FORMAT DATATYPE=" + std::string(type.name);
    if (!type.symbols.empty())
        format += " SYMBOLS=\"" + type.symbols + "\"";

    out.Put("#NEXUS\nBEGIN DATA;\n  DIMENSIONS NTAX=" + std::to_string(seqs.size()) +
            " NCHAR=" + std::to_string(length) + ";\n" + format + " MISSING=? GAP=-;\n  MATRIX\n");
    for (std::size_t i = 0; i < seqs.size(); ++i) {
        out.Put(tokens[i]);
        out.Fill(' ', column - tokens[i].size());
        exportframe::PutPadded(out, seqs[i].letters, length);
        out.Put('\n');
    }
    out.Put("  ;\nEND;\n");
}

}  // namespace qv::wrnex
