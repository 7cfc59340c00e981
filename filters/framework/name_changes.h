// Names a writer changes to fit its format (words joined, repeats numbered, fields cut),
// noted in the save's report so that the one warning after the save tells them.
#ifndef QV_NAME_CHANGES_H
#define QV_NAME_CHANGES_H

#include "export_frame.h"
#include "export_report.h"

#include <string>
#include <string_view>
#include <vector>

namespace qv::exportframe {

// The words of a name joined with "_" (or sep), blanks before and after left out: how seqret
// and Biopython write a name with blanks where the format allows none.
inline std::string JoinWords(std::string_view name, char sep = '_')
{
    std::string out;
    bool gap = false;
    for (char c : name) {
        if (c == ' ' || (c >= '\t' && c <= '\r')) {
            gap = !out.empty();
            continue;
        }
        if (gap)
            out += sep;
        gap = false;
        out += c;
    }
    return out;
}

// The names a format writes (written, from the rule it applies to the names as one word
// each): the rule's own notes are set aside, and each name written otherwise than the
// document holds it is noted once in the save's report, against the document's name.
template <class Rule>
std::vector<std::string> NoteNameChanges(std::span<const SeqText> seqs, Rule&& rule)
{
    std::vector<std::string> written;
    {
        SaveReport setAside;
        SaveScope scope(setAside, CurrentStyle());
        written = rule(seqs);
    }
    SaveReport& report = CurrentReport();
    for (std::size_t i = 0; i < seqs.size() && i < written.size(); ++i)
        if (seqs[i].name != written[i])
            report.Note("names changed", seqs[i].name, written[i]);
    return written;
}

}  // namespace qv::exportframe

#endif
