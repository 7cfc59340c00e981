// Pearson layout: ">name" and lines of 60 letters, LF line ends, as the field's FASTA writers
// make it; or the older "> name" with letter lines of five spaces and up to six groups of ten
// letters, every group but the sixth of a line followed by a space, CR LF line ends.
#include "pearson_writer.h"

#include "export_names.h"
#include "export_report.h"
#include "writable_letters.h"

#include <algorithm>

namespace qv::wrssq {

namespace {
constexpr std::size_t kGroup = 10;
constexpr std::size_t kGroupsPerLine = 6;
constexpr std::size_t kPerLine = kGroup * kGroupsPerLine;
constexpr std::size_t kMaxLine = 5 + kPerLine + kGroupsPerLine + 2;
// The header keeps the whole name as it was read, repeats included (the format holds them);
// only an empty one is given a name.
constexpr exportframe::NameRule kNames = {0, 0, true, false, false, false};

// Lines of 60 letters each. Whole lines are copied many at a time into one reserved piece of
// the buffer, each with a copy of fixed size that the compiler writes inline.
void PutPlainLines(exportframe::OutBuffer& out, const char* p, std::size_t left)
{
    constexpr std::size_t kLinesAtOnce = 4096;
    while (left >= kPerLine) {
        const std::size_t lines = std::min(left / kPerLine, kLinesAtOnce);
        char* q = out.Reserve(lines * (kPerLine + 1));
        for (std::size_t k = 0; k < lines; ++k, p += kPerLine, q += kPerLine + 1) {
            std::memcpy(q, p, kPerLine);
            q[kPerLine] = '\n';
        }
        out.Commit(lines * (kPerLine + 1));
        left -= lines * kPerLine;
    }
    if (left > 0) {
        char* q = out.Reserve(left + 1);
        std::memcpy(q, p, left);
        q[left] = '\n';
        out.Commit(left + 1);
    }
}
}  // namespace

void WritePearson(exportframe::OutBuffer& out, const exportframe::UnmeasuredSeqs& seqs)
{
    const exportframe::ExportNames names = exportframe::MakeExportNames(seqs.names, kNames);
    const bool seed = exportframe::CurrentStyle().seedLayout;
    for (std::size_t i = 0; i < seqs.letters.size(); ++i) {
        const char* p = seqs.letters[i];
        // A sequence without letters is left out, header included: other readers refuse or
        // skip records without letters.
        if (!*p) {
            exportframe::CurrentReport().Note("sequences without letters left out", seqs.names[i],
                                              {});
            continue;
        }
        // Measured here, so that its letters are in the cache for the copy that follows.
        std::size_t left = std::strlen(p);
        std::string writable;
        if (exportframe::HasUnwritableLetters({p, left})) {
            writable = exportframe::WritableLetters({p, left}, seqs.names[i]);
            p = writable.c_str();
        }
        if (!seed) {
            out.Put('>');
            out.Put(names.names[i]);
            out.Put('\n');
            PutPlainLines(out, p, left);
            continue;
        }
        out.Put("> ");
        out.Put(names.names[i]);
        out.Put("\r\n");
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

}  // namespace qv::wrssq
