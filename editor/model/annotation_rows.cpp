// Computed annotation rows: AMAS conservation (Livingstone and Barton 1993, the ten
// properties of Taylor 1986 as Jalview uses them), Jalview's BLOSUM62 quality, the consensus
// residue and the occupancy of every column.
#include "annotation_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <thread>

namespace qv {

namespace {

constexpr int kGap = kBlosumSize - 1;

// The ten properties, each as the residues (in kBlosumOrder) that have it. Symbols without
// a place among the twenty residues (B, Z, X and gaps) count as having every property.
constexpr const char* kProperties[10] = {
    "ILVCAGMFYWHKT",  // hydrophobic
    "YWHKREQDNST",    // polar
    "VCAGDNSTP",      // small
    "HKR",            // positive
    "ED",             // negative
    "HKRED",          // charged
    "FYWH",           // aromatic
    "ILV",            // aliphatic
    "AGS",            // tiny
    "P",              // proline
};

// Bit p of kPropertyBits[s] is set when symbol s has property p.
constexpr std::array<int, kBlosumSize> MakePropertyBits()
{
    std::array<int, kBlosumSize> bits{};
    for (int s = 0; s < kBlosumSize; ++s) {
        if (s >= 20) {
            bits[static_cast<size_t>(s)] = (1 << 10) - 1;
            continue;
        }
        for (int p = 0; p < 10; ++p)
            for (const char* r = kProperties[p]; *r; ++r)
                if (*r == kBlosumOrder[s])
                    bits[static_cast<size_t>(s)] |= 1 << p;
    }
    return bits;
}
constexpr std::array<int, kBlosumSize> kPropertyBits = MakePropertyBits();

// BlosumIndex of every byte, looked up once per letter when every row is counted.
constexpr std::array<std::uint8_t, 256> MakeSymbolTable()
{
    std::array<std::uint8_t, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[static_cast<size_t>(c)] = static_cast<std::uint8_t>(BlosumIndex(static_cast<char>(c)));
    return t;
}
constexpr std::array<std::uint8_t, 256> kSymbolOf = MakeSymbolTable();

int SymbolOf(char c)
{
    return kSymbolOf[static_cast<unsigned char>(c)];
}

}  // namespace

void ColumnSymbolCounts::Count(int c, int symbol, int delta)
{
    if (symbol == kGap)
        return;
    if (c >= Width())
        columns_.resize(static_cast<size_t>(c) + 1, Column{});
    columns_[static_cast<size_t>(c)][static_cast<size_t>(symbol)] += delta;
}

void ColumnSymbolCounts::Rebuild(const RowStore& rows)
{
    rows_ = rows.size();
    int width = 0;
    for (int r = 0; r < rows.size(); ++r)
        width = std::max(width, rows[r].sLetters.size());
    // Rows r0..r1-1 counted into their own table. Only the stored characters are read: the
    // rest of a row reads as gaps, which are not counted.
    const auto countRows = [&rows, width](int r0, int r1, std::vector<Column>& out) {
        out.assign(static_cast<size_t>(width), Column{});
        Column* column = out.data();
        for (int r = r0; r < r1; ++r) {
            const SeqText& t = rows[r].sLetters;
            const char* body = t.BodyData();
            for (int c = 0, n = t.BodySize(); c < n; ++c) {
                const int s = kSymbolOf[static_cast<unsigned char>(body[c])];
                if (s != kGap)
                    ++column[c][static_cast<size_t>(s)];
            }
        }
    };
    // A tall document is counted by a few threads, each over its share of the rows.
    const long long letters = static_cast<long long>(rows.size()) * width;
    const int parts = letters >= (1 << 22) ? 4 : 1;
    std::vector<std::vector<Column>> partial(static_cast<size_t>(parts));
    {
        std::vector<std::thread> helpers;
        const int step = (rows.size() + parts - 1) / parts;
        for (int p = 1; p < parts; ++p)
            helpers.emplace_back(countRows, std::min(rows.size(), p * step),
                                 std::min(rows.size(), (p + 1) * step),
                                 std::ref(partial[static_cast<size_t>(p)]));
        countRows(0, std::min(rows.size(), step), partial[0]);
        for (std::thread& t : helpers)
            t.join();
    }
    columns_ = std::move(partial[0]);
    for (int p = 1; p < parts; ++p)
        for (size_t c = 0; c < columns_.size(); ++c)
            for (size_t s = 0; s < columns_[c].size(); ++s)
                columns_[c][s] += partial[static_cast<size_t>(p)][c][s];
}

void ColumnSymbolCounts::RowChanged(std::string_view before, std::string_view after,
                                    std::vector<int>& changedColumns)
{
    const size_t n = std::max(before.size(), after.size());
    for (size_t c = 0; c < n; ++c) {
        const char b = c < before.size() ? before[c] : '-';
        const char a = c < after.size() ? after[c] : '-';
        if (a == b)
            continue;
        const int sb = SymbolOf(b), sa = SymbolOf(a);
        if (sa == sb)
            continue;
        Count(static_cast<int>(c), sb, -1);
        Count(static_cast<int>(c), sa, +1);
        changedColumns.push_back(static_cast<int>(c));
    }
}

int ColumnSymbolCounts::Gaps(int c) const
{
    int residues = 0;
    for (int n : At(c))
        residues += n;
    return rows_ - residues;
}

ColumnValues AnnotationRows::Compute(const ColumnSymbolCounts::Column& counts, int rows)
{
    ColumnValues v;
    int residues = 0;
    for (int n : counts)
        residues += n;
    const int gaps = rows - residues;
    v.occupancy = residues;
    if (rows <= 0)
        return v;

    // Consensus: the most common residue and its share of every row.
    int best = -1;
    for (int s = 0; s < kGap; ++s)
        if (counts[static_cast<size_t>(s)] > 0 &&
            (best < 0 || counts[static_cast<size_t>(s)] > counts[static_cast<size_t>(best)]))
            best = s;
    if (best >= 0) {
        v.consensus = kBlosumOrder[best];
        v.consensusPercent = 100.0 * counts[static_cast<size_t>(best)] / rows;
    }

    // Conservation: the symbols held by more than 3% of the rows (gaps, and B, Z and X, with
    // every property) vote on each property; a property counts when they all agree on it,
    // either way. Columns of 25% gaps or more get no score.
    if (100.0 * gaps / rows < 25.0) {
        const int threshold = 3 * rows / 100;
        int allHave = (1 << 10) - 1, noneHas = (1 << 10) - 1;
        bool voted = false;
        auto vote = [&](int bits) {
            allHave &= bits;
            noneHas &= ~bits;
            voted = true;
        };
        int zxGaps = gaps;  // Z and X count with the gaps, as Jalview reads them
        for (int s = 0; s < kGap; ++s) {
            if (s == 21 || s == 22) {
                zxGaps += counts[static_cast<size_t>(s)];
                continue;
            }
            if (counts[static_cast<size_t>(s)] > threshold)
                vote(kPropertyBits[static_cast<size_t>(s)]);
        }
        if (zxGaps > threshold)
            vote(kPropertyBits[kGap]);
        int kept = 0;
        for (int p = 0; p < 10 && voted; ++p)
            if (((allHave | noneHas) >> p) & 1)
                ++kept;
        int kinds = 0;
        for (int n : counts)
            kinds += n > 0 ? 1 : 0;
        v.conservation = kept < 10 ? kept : (kinds == 1 ? 11 : 10);
    }

    // Quality: each row's distance from the column's mean BLOSUM62 profile, summed (rows
    // holding one symbol share one distance). The profile adds 4 to every score, over all
    // 24 symbols, and the distance runs over the first 23.
    std::array<double, kBlosumSize> profile{};
    for (int i = 0; i < kBlosumSize; ++i) {
        double x = 0;
        for (int j = 0; j < kBlosumSize; ++j) {
            const int n = j == kGap ? gaps : counts[static_cast<size_t>(j)];
            x += n * kBlosum62[i][j] + 4;
        }
        profile[static_cast<size_t>(i)] = x / rows;
    }
    for (int s = 0; s < kBlosumSize; ++s) {
        const int n = s == kGap ? gaps : counts[static_cast<size_t>(s)];
        if (n == 0)
            continue;
        double sum = 0;
        for (int i = 0; i < kGap; ++i) {
            const double d = profile[static_cast<size_t>(i)] - (kBlosum62[i][s] + 4);
            sum += d * d;
        }
        v.qualitySpread += n * std::sqrt(sum);
    }
    return v;
}

void AnnotationRows::Rebuild(const RowStore& rows)
{
    counts_.Rebuild(rows);
    values_.assign(static_cast<size_t>(counts_.Width()), ColumnValues{});
    fresh_.assign(static_cast<size_t>(counts_.Width()), 0);
    spreadFresh_ = false;
    built_ = true;
}

void AnnotationRows::RowChanged(std::string_view before, std::string_view after)
{
    if (!built_)
        return;
    changed_.clear();
    counts_.RowChanged(before, after, changed_);
    if (changed_.empty())
        return;
    if (static_cast<size_t>(counts_.Width()) > values_.size()) {
        values_.resize(static_cast<size_t>(counts_.Width()), ColumnValues{});
        fresh_.resize(static_cast<size_t>(counts_.Width()), 0);
    }
    for (int c : changed_)
        fresh_[static_cast<size_t>(c)] = 0;
    spreadFresh_ = false;
}

const ColumnValues& AnnotationRows::Values(int c)
{
    static ColumnValues outside;
    if (c < 0 || c >= Width()) {
        outside = Compute(ColumnSymbolCounts::Column{}, Rows());
        return outside;
    }
    if (!fresh_[static_cast<size_t>(c)]) {
        values_[static_cast<size_t>(c)] = Compute(counts_.At(c), Rows());
        fresh_[static_cast<size_t>(c)] = 1;
    }
    return values_[static_cast<size_t>(c)];
}

double AnnotationRows::QualityOf(int c)
{
    if (!spreadFresh_) {
        spreadMax_ = 0;
        for (int k = 0; k < Width(); ++k)
            spreadMax_ = std::max(spreadMax_, Values(k).qualitySpread);
        spreadFresh_ = true;
    }
    if (Rows() == 0)
        return 0;
    const ColumnValues& v = Values(c);
    return (spreadMax_ - v.qualitySpread) * v.occupancy / Rows();
}

double AnnotationRows::QualityMax()
{
    double best = 0;
    for (int k = 0; k < Width(); ++k)
        best = std::max(best, QualityOf(k));
    return best;
}

}  // namespace qv
