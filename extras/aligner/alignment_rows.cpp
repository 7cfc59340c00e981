// Gap stripping, aligner input and the validated mapping of aligned output back to rows.
#include "alignment_rows.h"
#include "number_text.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace qvalign {

namespace {

// The constructor strips the gaps once, and rows_ and residues_ then keep the same length and
// order, so one index finds a row in both. InputFasta writes that index into each record's name
// and FromAlignedFasta reads it back, so the aligner may return its records in any order. From the
// aligner's output only the positions of the gaps are kept; the letters come from residues_.
// WithoutAligner builds its result from the same stripped rows without any aligner text.
constexpr char kGap = '-';

// A dot is a gap only in aligner output. In the rows given to the constructor only '-' is
// stripped, so a dot there counts as a residue and is sent as X.
bool IsOutputGap(char c)
{
    return c == '-' || c == '.';
}

}  // namespace

AlignmentRows::AlignmentRows(std::vector<std::string> rows) : rows_(std::move(rows))
{
    residues_.reserve(rows_.size());
    for (const std::string& row : rows_) {
        std::string r;
        r.reserve(row.size());
        for (char c : row)
            if (c != kGap)
                r += c;
        residues_.push_back(std::move(r));
    }
}

int AlignmentRows::ResidueRowCount() const
{
    return static_cast<int>(std::count_if(residues_.begin(), residues_.end(),
                                          [](const std::string& r) { return !r.empty(); }));
}

std::string AlignmentRows::InputFasta() const
{
    std::string out;
    for (size_t i = 0; i < residues_.size(); ++i) {
        if (residues_[i].empty())
            continue;
        // The number is the row's own index, not a running count: rows "AC", "--", "GT" give the
        // records s0 and s2.
        out += ">s" + NumberText(static_cast<unsigned long long>(i)) + "\n";
        size_t column = 0;
        for (char c : residues_[i]) {
            const unsigned char u = static_cast<unsigned char>(c);
            // Each residue becomes exactly one letter, which keeps the counts comparable when the
            // output is read back. The 0x80 test turns bytes outside ASCII into X even where the
            // locale calls them letters.
            out += std::isalpha(u) && u < 0x80 ? static_cast<char>(std::toupper(u)) : 'X';
            if (++column % 60 == 0)
                out += '\n';
        }
        // A sequence of exactly 60 or 120 letters has already had its last line ended in the loop;
        // a second newline would leave a blank line.
        if (column % 60 != 0)
            out += '\n';
    }
    return out;
}

std::optional<std::vector<std::string>> AlignmentRows::FromAlignedFasta(const std::string& text,
                                                                        std::string& error) const
{
    // Collect the records; their names must be exactly the row names sent, once each.
    std::vector<std::string> aligned(rows_.size());
    std::vector<bool> seen(rows_.size(), false);
    long current = -1;
    size_t pos = 0;
    int records = 0;
    while (pos < text.size()) {
        size_t eol = text.find('\n', pos);
        if (eol == std::string::npos)
            eol = text.size();
        std::string line = text.substr(pos, eol - pos);
        pos = eol + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        if (line[0] == '>') {
            // The name ends at the first white space, so a description after it is ignored.
            size_t end = 1;
            while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end])))
                ++end;
            const std::string name = line.substr(1, end - 1);
            char* stop = nullptr;
            const long index =
                name.size() > 1 && name[0] == 's' ? std::strtol(name.c_str() + 1, &stop, 10) : -1;
            // The range test must stay ahead of the two lookups, which would otherwise read out of
            // bounds. Trailing characters, as in "s1x", leave stop short of the end and are
            // refused.
            if (index < 0 || !stop || *stop != '\0' || index >= static_cast<long>(rows_.size()) ||
                residues_[index].empty() || seen[index]) {
                error = "it names a sequence that was not sent, or one twice (" + name + ")";
                return std::nullopt;
            }
            seen[index] = true;
            current = index;
            ++records;
            continue;
        }
        if (current < 0) {
            error = "it is not in FASTA format";
            return std::nullopt;
        }
        for (char c : line) {
            const unsigned char u = static_cast<unsigned char>(c);
            if (std::isspace(u))
                continue;
            if (!IsOutputGap(c) && !std::isalpha(u) && c != '*') {
                error = "it holds characters that are neither residues nor gaps";
                return std::nullopt;
            }
            aligned[current] += IsOutputGap(c) ? kGap : c;
        }
    }
    // Names were checked as known, sent and unrepeated, so equal counts prove that no row is
    // missing.
    if (records != ResidueRowCount()) {
        error = "it lacks some of the sequences sent";
        return std::nullopt;
    }

    // Every aligned row has the same width and exactly the residues sent; the original
    // letters go into its residue columns so that nothing the aligner rewrote survives.
    size_t width = 0;
    bool first = true;
    std::vector<std::string> result(rows_.size());
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (residues_[i].empty())
            continue;
        const std::string& a = aligned[i];
        if (first) {
            width = a.size();
            first = false;
        } else if (a.size() != width) {
            error = "its rows differ in length";
            return std::nullopt;
        }
        // Starting from all gaps, only residue columns are overwritten: residues "acg" with
        // aligned "A-CG" give "a-cg".
        std::string row(a.size(), kGap);
        size_t next = 0;
        for (size_t col = 0; col < a.size(); ++col) {
            if (a[col] == kGap)
                continue;
            if (next >= residues_[i].size()) {
                error = "it holds more residues than were sent";
                return std::nullopt;
            }
            row[col] = residues_[i][next++];
        }
        if (next != residues_[i].size()) {
            error = "it holds fewer residues than were sent";
            return std::nullopt;
        }
        result[i] = std::move(row);
    }
    // These rows wait until the loop above has settled the width.
    for (size_t i = 0; i < rows_.size(); ++i)
        if (residues_[i].empty())
            result[i] = std::string(width, kGap);
    return result;
}

std::vector<std::string> AlignmentRows::WithoutAligner() const
{
    size_t width = 0;
    for (size_t i = 0; i < rows_.size(); ++i)
        width = std::max(width, residues_[i].empty() ? 0 : residues_[i].size());
    // With no residues anywhere, the raw rows set the width: "--" and "----" both become four
    // gaps.
    if (width == 0)
        for (const std::string& row : rows_)
            width = std::max(width, row.size());
    std::vector<std::string> result;
    result.reserve(rows_.size());
    for (const std::string& r : residues_)
        result.push_back(r.empty() ? std::string(width, kGap) : r);
    return result;
}

}  // namespace qvalign
