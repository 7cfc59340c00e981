// Names a writer changes to fit its format (words joined, repeats numbered, fields cut) and
// the one message that says how many and shows the first.
#ifndef QV_NAME_CHANGES_H
#define QV_NAME_CHANGES_H

#include "export_frame.h"
#include "filter_message.h"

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

// Tells the user, once for the whole file, how many names were written otherwise than the
// document holds them, with the first as an example; says nothing when none was changed.
inline void ReportNameChanges(QvWindow owner, const char* caption, std::span<const SeqText> seqs,
                              const std::vector<std::string>& written, const char* format)
{
    std::size_t count = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < seqs.size() && i < written.size(); ++i)
        if (seqs[i].name != written[i] && count++ == 0)
            first = i;
    if (count == 0)
        return;
    const std::string text = std::to_string(count) + (count == 1 ? " name was" : " names were") +
                             " changed to fit " + format + ", e.g. '" + std::string(seqs[first].name) +
                             "' written as '" + written[first] + "'.";
    QvMessageBox(owner, caption, text.c_str(), QV_MB_OK | QV_MB_ICONINFORMATION);
}

// Saves as SaveSequences does; once the file is written, tells the names it holds otherwise
// than the document (written gives them, formatName names the format in the message).
using WrittenNames = std::vector<std::string> (*)(std::span<const SeqText> seqs);
inline int SaveTellingNames(QvWindow owner, const char* fileName, const char* caption,
                            char* const* letters, char* const* names, WriteFormat format,
                            WrittenNames written, const char* formatName)
{
    const int saved = SaveSequences(owner, fileName, caption, letters, names, format);
    if (saved == 1) {
        try {
            const std::vector<SeqText> seqs = CollectSequences(letters, names);
            ReportNameChanges(owner, caption, seqs, written(seqs), formatName);
        } catch (...) {
            // The file is written; only the note about its names is lost.
        }
    }
    return saved;
}

} // namespace qv::exportframe

#endif
