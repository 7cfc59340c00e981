// Computed annotation rows: AMAS conservation (Livingstone and Barton 1993, the ten
// properties of Taylor 1986 as Jalview uses them), Jalview's BLOSUM62 quality, the consensus
// residue and the occupancy of every column.
#include "annotation_rows.h"

#include <algorithm>
#include <cmath>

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

}  // namespace

ColumnSymbols AnnotationRows::SymbolsOf(const ColumnStats& counts, int c)
{
    ColumnSymbols out{};
    for (int k = 0; k < ColumnStats::kLetters; ++k) {
        const char letter = static_cast<char>('A' + k);
        out[static_cast<size_t>(BlosumIndex(letter))] += counts.Count(c, letter);
    }
    out[static_cast<size_t>(BlosumIndex('X'))] += counts.Others(c);
    return out;
}

ColumnValues AnnotationRows::Compute(const ColumnSymbols& counts, int rows)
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

void AnnotationRows::Follow(const ColumnStats& counts, int width)
{
    counts_ = &counts;
    if (width != width_)
        spreadAt_ = 0;
    width_ = width;
    if (rows_ != counts.Rows()) {  // every column's share of gaps moved
        rows_ = counts.Rows();
        countAt_.assign(countAt_.size(), 0);
        spreadAt_ = 0;
    }
    if (static_cast<size_t>(width) > values_.size()) {
        values_.resize(static_cast<size_t>(width), ColumnValues{});
        countAt_.resize(static_cast<size_t>(width), 0);
    }
}

const ColumnValues& AnnotationRows::Values(int c)
{
    static ColumnValues outside;
    if (c < 0 || c >= Width() || !counts_) {
        outside = Compute(ColumnSymbols{}, Rows());
        return outside;
    }
    const size_t k = static_cast<size_t>(c);
    if (countAt_[k] == 0 || countAt_[k] < counts_->ChangedAt(c)) {
        values_[k] = Compute(SymbolsOf(*counts_, c), Rows());
        countAt_[k] = counts_->Stamp();
    }
    return values_[k];
}

double AnnotationRows::QualityOf(int c)
{
    if (counts_ && (spreadAt_ == 0 || spreadAt_ != counts_->Stamp())) {
        spreadMax_ = 0;
        for (int k = 0; k < Width(); ++k)
            spreadMax_ = std::max(spreadMax_, Values(k).qualitySpread);
        spreadAt_ = counts_->Stamp();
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
