// Pearson layout: "> name", then letter lines of five spaces and up to six groups of ten
// letters, every group but the sixth of a line followed by a space; CR LF line ends.
#include "pearson_writer.h"

#include "export_names.h"

namespace qv::wrssq {

namespace {
constexpr std::size_t kGroup = 10;
constexpr std::size_t kGroupsPerLine = 6;
constexpr std::size_t kPerLine = kGroup * kGroupsPerLine;
constexpr std::size_t kMaxLine = 5 + kPerLine + kGroupsPerLine + 2;
// The header keeps the whole name; only its first word, which other readers take as the
// identifier, is made non-empty and distinct.
constexpr exportframe::NameRule kNames = {0, 0, true};
} // namespace

void WritePearson(exportframe::OutBuffer& out, const exportframe::UnmeasuredSeqs& seqs)
{
    const exportframe::ExportNames names = exportframe::MakeExportNames(seqs.names, kNames);
    for (std::size_t i = 0; i < seqs.letters.size(); ++i) {
        const char* p = seqs.letters[i];
        // A sequence without letters is left out, header included.
        if (!*p)
            continue;
        out.Put("> ");
        out.Put(names.names[i]);
        out.Put("\r\n");
        // Measured here, so that its letters are in the cache for the copy that follows.
        std::size_t left = std::strlen(p);
        while (left > 0) {
            char* line = out.Reserve(kMaxLine);
            char* q = line;
            std::memset(q, ' ', 5);
            q += 5;
            if (left >= kPerLine) {
                // A full line: copies of a fixed size, which the compiler makes into plain
                // moves instead of a library call per group.
                for (std::size_t g = 0; g < kGroupsPerLine; ++g) {
                    std::memcpy(q, p, kGroup);
                    q += kGroup;
                    p += kGroup;
                    if (g + 1 < kGroupsPerLine)
                        *q++ = ' ';
                }
                left -= kPerLine;
            } else {
                for (std::size_t g = 0; g < kGroupsPerLine && left > 0; ++g) {
                    const std::size_t k = left < kGroup ? left : kGroup;
                    std::memcpy(q, p, k);
                    q += k;
                    p += k;
                    left -= k;
                    if (g + 1 < kGroupsPerLine)
                        *q++ = ' ';
                }
            }
            *q++ = '\r';
            *q++ = '\n';
            out.Commit(static_cast<std::size_t>(q - line));
        }
    }
}

} // namespace qv::wrssq
