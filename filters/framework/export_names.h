// The names a writer puts in a file: one blank-free word per sequence that fits the format's
// name field and differs from every other name of the file, so other readers see each row.
#ifndef QV_EXPORT_NAMES_H
#define QV_EXPORT_NAMES_H

#include "export_frame.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv::exportframe {

struct NameRule {
    // Width of the format's name field; 0 for a format without one (names of any length).
    std::size_t field = 0;
    // The widest the field grows to, for the whole file, to keep long identifiers whole.
    std::size_t widest = 0;
    // Whether the words after the identifier stay in the written name (a Pearson header's
    // description); otherwise the identifier alone is written.
    bool keepDescription = false;
    // Whether a name of several words keeps them all, joined with "_" (as seqret and Biopython
    // join them for formats whose names hold no blanks), when that fits rule.widest; a longer
    // one keeps its identifier only.
    bool joinWords = false;
    // Whether the words after the identifier go to a place of their own in the file (a
    // Stockholm "#=GS name DE" line), so that writing the identifier alone loses nothing.
    bool describedApart = false;
    // Whether names met again are renamed; a format that holds repeats keeps them as they are.
    bool distinct = true;
};

// The names of one file and the width of its name field (0 without a field).
struct ExportNames {
    std::vector<std::string> names;
    std::size_t width = 0;
};

// Each name becomes its identifier: the first word, leading blanks skipped (or all its words
// joined with "_", see rule.joinWords); an empty one becomes "seq" and its 1-based row number.
// Identifiers longer than rule.widest are cut. A name met again gets "_2", "_3", ... until it
// is unlike every other, the identifier cut to leave room only where rule.widest is reached;
// the field then widens to the longest result, up to rule.widest. A name that is already one
// word, fits the field and is met once is kept byte for byte. Every name written otherwise
// than the document holds it is noted in the current save report.
ExportNames MakeExportNames(std::span<const std::string_view> names, const NameRule& rule);

// The words of name after its identifier, without the blanks around them.
std::string_view DescriptionOf(std::string_view name);

// The sequences as a writer writes them: the rule applied to their names, which `names`
// holds (it must outlive the result).
std::vector<SeqText> WithExportNames(std::span<const SeqText> seqs, const NameRule& rule,
                                     ExportNames& names);

}  // namespace qv::exportframe

#endif
