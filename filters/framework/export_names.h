// The names a writer puts in a file: one blank-free word per sequence that fits the format's
// name field and differs from every other name of the file, so other readers see each row.
#ifndef QV_EXPORT_NAMES_H
#define QV_EXPORT_NAMES_H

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
};

// The names of one file and the width of its name field (0 without a field).
struct ExportNames {
    std::vector<std::string> names;
    std::size_t width = 0;
};

// Each name becomes its identifier: the first word, leading blanks skipped; an empty one
// becomes "seq" and its 1-based row number. The field widens to the longest identifier,
// up to rule.widest; longer ones are cut. A name met again gets "_2", "_3", ... (cut to
// leave room) until it is unlike every other. A name that is already one word, fits the
// field and is met once is kept byte for byte.
ExportNames MakeExportNames(std::span<const std::string_view> names, const NameRule& rule);

} // namespace qv::exportframe

#endif
