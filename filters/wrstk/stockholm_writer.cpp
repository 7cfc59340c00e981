// Stockholm layout: "# STOCKHOLM 1.0", the alignment's "#=GF" lines, the rows' "#=GS" lines,
// then "name letters" per sequence, each followed by its "#=GR" lines, the "#=GC" lines and
// "//"; LF line ends. Letters and annotation texts start in one column; every row is padded
// with end gaps to the longest (the format wants rows of one length), and the column lines
// with '.' to the same length. Names are the shared blank-free, distinct ones; the words
// after a name's identifier (a FASTA description) go to a "#=GS name DE" line unless the row
// has a DE line of its own.
#include "stockholm_writer.h"

#include "export_names.h"
#include "export_report.h"
#include "padded_rows.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace qv::wrstk {

namespace {

// One line of the host's annotation channel text: "KIND<TAB>TAG<TAB>TEXT".
struct ChannelLine {
    std::string_view kind, tag, text;
};

std::vector<ChannelLine> ChannelLines(const char* channel)
{
    std::vector<ChannelLine> lines;
    std::string_view rest = channel ? channel : "";
    while (!rest.empty()) {
        const std::size_t nl = rest.find('\n');
        const std::string_view line = rest.substr(0, nl);
        rest = nl == std::string_view::npos ? std::string_view{} : rest.substr(nl + 1);
        const std::size_t t1 = line.find('\t');
        const std::size_t t2 = t1 == std::string_view::npos ? t1 : line.find('\t', t1 + 1);
        if (t2 == std::string_view::npos || t1 == 0 || t2 == t1 + 1)
            continue;
        lines.push_back(
            {line.substr(0, t1), line.substr(t1 + 1, t2 - t1 - 1), line.substr(t2 + 1)});
    }
    return lines;
}

// A column line of exactly `length` characters, padded with '.'.
void PutColumns(exportframe::OutBuffer& out, std::string_view text, std::size_t length)
{
    out.Put(text.substr(0, length));
    if (text.size() < length)
        out.Fill('.', length - text.size());
}

}  // namespace

void WriteStockholm(exportframe::OutBuffer& out, std::span<const exportframe::SeqText> seqs)
{
    const exportframe::SaveStyle& style = exportframe::CurrentStyle();
    style.annotationsWritten = true;
    exportframe::NameRule rule;
    rule.describedApart = true;
    const exportframe::PaddedRows rows = exportframe::MakePaddedRows(seqs, rule);

    const std::vector<ChannelLine> alignment = ChannelLines(style.alignmentAnnotations);
    std::vector<std::vector<ChannelLine>> rowLines(seqs.size());
    if (style.rowAnnotations)
        for (std::size_t i = 0; i < seqs.size(); ++i)
            rowLines[i] = ChannelLines(style.rowAnnotations[i]);

    // Letters and every column line start in one column; "#=GS" lines pad the names to
    // the longest name.
    std::size_t nameColumn = 0;
    for (const std::string& n : rows.names)
        nameColumn = std::max(nameColumn, n.size() + 1);
    std::size_t column = nameColumn;
    for (std::size_t i = 0; i < seqs.size(); ++i) {
        for (const ChannelLine& l : rowLines[i])
            if (l.kind == "GR")
                column = std::max(column, 5 + rows.names[i].size() + 1 + l.tag.size() + 1);
    }
    for (const ChannelLine& l : alignment)
        if (l.kind == "GC")
            column = std::max(column, 5 + l.tag.size() + 1);

    out.Put("# STOCKHOLM 1.0\n");
    for (const ChannelLine& l : alignment) {
        if (l.kind != "GF")
            continue;
        out.Put("#=GF ");
        out.Put(l.tag);
        out.Put(' ');
        out.Put(l.text);
        out.Put('\n');
    }
    for (std::size_t i = 0; i < seqs.size(); ++i) {
        auto putFeature = [&](std::string_view tag, std::string_view text) {
            out.Put("#=GS ");
            out.Put(rows.names[i]);
            out.Fill(' ', nameColumn - rows.names[i].size());
            out.Put(tag);
            out.Put(' ');
            out.Put(text);
            out.Put('\n');
        };
        bool hasDescription = false;
        for (const ChannelLine& l : rowLines[i])
            if (l.kind == "GS") {
                putFeature(l.tag, l.text);
                hasDescription = hasDescription || l.tag == "DE";
            }
        const std::string_view description = exportframe::DescriptionOf(seqs[i].name);
        if (!description.empty() && !hasDescription)
            putFeature("DE", description);
    }
    for (std::size_t i = 0; i < seqs.size(); ++i) {
        out.Put(rows.names[i]);
        out.Fill(' ', column - rows.names[i].size());
        exportframe::PutPadded(out, seqs[i].letters, rows.length);
        out.Put('\n');
        for (const ChannelLine& l : rowLines[i]) {
            if (l.kind != "GR")
                continue;
            out.Put("#=GR ");
            out.Put(rows.names[i]);
            out.Put(' ');
            out.Put(l.tag);
            out.Fill(' ', column - 5 - rows.names[i].size() - 1 - l.tag.size());
            PutColumns(out, l.text, rows.length);
            out.Put('\n');
        }
    }
    for (const ChannelLine& l : alignment) {
        if (l.kind != "GC")
            continue;
        out.Put("#=GC ");
        out.Put(l.tag);
        out.Fill(' ', column - 5 - l.tag.size());
        PutColumns(out, l.text, rows.length);
        out.Put('\n');
    }
    out.Put("//\n");
}

}  // namespace qv::wrstk
