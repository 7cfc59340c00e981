// Annotation lines between the filters' channel text and the document.
#include "annotation_transfer.h"

#include "input_file.h"

namespace qv {

namespace {

// The start of a line as Stockholm writes it ("#=GC SS_cons").
std::string Shown(const std::string& kind, const std::string& owner, const std::string& tag)
{
    // An empty owner leaves out its space too: "GC", "", "SS_cons" gives "#=GC SS_cons", while an
    // owner "seq1" gives "#=GR seq1 SS" for kind "GR" and tag "SS".
    return "#=" + kind + " " + (owner.empty() ? "" : owner + " ") + tag;
}

// Counts the lines of the texts, notes the first one and points rowTexts at the rows' texts.
template <class NameOf> void CountLines(SaveAnnotations& a, NameOf&& nameOf)
{
    // Expects lines of the form kind, tab, tag, tab, rest. A line with fewer than two tabs is
    // passed over and not counted, and a last line without a newline still counts.
    auto count = [&a](const std::string& text, const std::string& owner) {
        for (size_t at = 0; at < text.size();) {
            size_t nl = text.find('\n', at);
            if (nl == std::string::npos)
                nl = text.size();
            const std::string line = text.substr(at, nl - at);
            const size_t t1 = line.find('\t'), t2 = line.find('\t', t1 + 1);
            if (t1 != std::string::npos && t2 != std::string::npos) {
                // The old count is tested, so only the first line found sets firstLine while each
                // further one just raises the count.
                if (a.lineCount++ == 0)
                    a.firstLine =
                        Shown(line.substr(0, t1), owner, line.substr(t1 + 1, t2 - t1 - 1));
            }
            at = nl + 1;
        }
    };
    // The alignment's text goes first, so one of its lines is named in firstLine ahead of any
    // row's.
    count(a.alignment, "");
    // One entry more than there are rows, so the list ends in a null. Rows without lines are null
    // as well, so a reader must go by the row count and not stop at the first null.
    a.rowTexts.assign(a.rows.size() + 1, nullptr);
    for (size_t r = 0; r < a.rows.size(); ++r) {
        if (a.rows[r].empty())
            continue;
        // Points into the string held in a.rows, so the rows must not change after this. Moving
        // the whole struct keeps the pointers good; a copy would still point into the source's
        // rows.
        a.rowTexts[r] = a.rows[r].c_str();
        count(a.rows[r], nameOf(static_cast<int>(r)));
    }
}

}  // namespace

void GiveFileAnnotations(const ImportedSeqs& seqs, AlignmentDoc& doc)
{
    std::vector<RowAnnotationsPtr> rows(static_cast<size_t>(doc.nSeqCount()));
    for (int r = 0; r < doc.nSeqCount(); ++r) {
        const std::string_view text = seqs.RowAnnotations(r);
        if (text.empty())
            continue;
        auto a = std::make_shared<RowAnnotations>(RowAnnotationsOf(text, seqs.Letters(r)));
        // Text that parses to nothing leaves the pointer null, the same as a row that came without
        // text.
        if (!a->empty())
            rows[static_cast<size_t>(r)] = std::move(a);
    }
    doc.SetFileAnnotations(AlignmentAnnotationsOf(seqs.AlignmentAnnotations()), std::move(rows));
}

void GiveAddedAnnotations(const HostEnv& env, const std::string& fileName, const ImportedSeqs& seqs,
                          AlignmentDoc& doc, int first)
{
    // Stops at the document's end as well: with first 5, four imported rows and seven in the
    // document, only rows 5 and 6 are given lines.
    for (int r = 0; r < seqs.Count() && first + r < doc.nSeqCount(); ++r) {
        const std::string_view text = seqs.RowAnnotations(r);
        if (text.empty())
            continue;
        auto a = std::make_shared<RowAnnotations>(RowAnnotationsOf(text, seqs.Letters(r)));
        if (!a->empty())
            doc.SetRowAnnotations(first + r, std::move(a));
    }
    const AlignmentAnnotations own = AlignmentAnnotationsOf(seqs.AlignmentAnnotations());
    if (own.empty())
        return;
    const std::string count = std::to_string(own.features.size() + own.columnLines.size());
    // Features are named before column lines. Reading columnLines[0] relies on the own.empty()
    // test above having covered both lists.
    const std::string firstLine = !own.features.empty() ? Shown("GF", "", own.features[0].tag)
                                                        : Shown("GC", "", own.columnLines[0].tag);
    WarnWith(env, MsgAddedAnnotationsLeftOut, fileName.c_str(), count.c_str(), firstLine.c_str());
}

SaveAnnotations AnnotationsToSave(const AlignmentDoc& doc)
{
    SaveAnnotations out;
    if (!doc.Annotations().empty())
        out.alignment = ChannelText(doc.Annotations(), doc.nMaxLength());
    // Sized for each sequence up front, so index r stays the row number even where a row has no
    // lines and its text stays empty.
    out.rows.resize(static_cast<size_t>(doc.nSeqCount()));
    for (int r = 0; r < doc.nSeqCount(); ++r) {
        const SeqEntry& e = doc.Entry(r);
        if (e.annotations && !e.annotations->empty())
            out.rows[static_cast<size_t>(r)] = ChannelText(*e.annotations, e.sLetters.str());
    }
    CountLines(out, [&doc](int r) { return doc.Entry(r).sName.str(); });
    return out;
}

SaveAnnotations AnnotationsToSave(const ImportedSeqs& seqs)
{
    SaveAnnotations out;
    out.alignment = seqs.AlignmentAnnotations();
    out.rows.resize(static_cast<size_t>(seqs.Count()));
    for (int r = 0; r < seqs.Count(); ++r)
        out.rows[static_cast<size_t>(r)] = seqs.RowAnnotations(r);
    // Runs last, once every row text is in place, because it takes pointers into out.rows.
    CountLines(out, [&seqs](int r) { return std::string(seqs.Name(r)); });
    return out;
}

std::string LeftOutNote(const SaveAnnotations& a)
{
    return "annotation lines left out: " + std::to_string(a.lineCount) + " (first \"" +
           a.firstLine + "\")";
}

}  // namespace qv
