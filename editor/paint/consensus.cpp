// Column conservation: one pass over the rows for a whole range of columns, stopping as soon
// as every column of the range is decided.
#include "consensus.h"

#include "alignment_doc.h"
#include "letters.h"

#include <algorithm>
#include <system_error>
#include <thread>

namespace qv {

const char PamOrder[21] = "CSTPAGNDEQHRKMILVFYW";

// 17 - PAM250 score, rows and columns in PamOrder.
const short PamDistance[20][21] = {
    {5, 17, 19, 20, 19, 20, 21, 22, 22, 22, 20, 21, 22, 22, 19, 23, 19, 21, 17, 25, 0},
    {17, 15, 16, 16, 16, 16, 16, 17, 17, 18, 18, 17, 17, 19, 18, 20, 18, 20, 20, 19, 0},
    {19, 16, 14, 17, 16, 17, 17, 17, 17, 18, 18, 18, 17, 18, 17, 19, 17, 20, 20, 22, 0},
    {20, 16, 17, 11, 16, 17, 17, 18, 18, 17, 17, 17, 18, 19, 19, 20, 18, 22, 22, 23, 0},
    {19, 16, 16, 16, 15, 16, 17, 17, 17, 17, 18, 19, 18, 18, 18, 19, 17, 20, 20, 23, 0},
    {20, 16, 17, 17, 16, 12, 17, 16, 17, 18, 19, 20, 19, 20, 20, 21, 18, 22, 22, 24, 0},
    {21, 16, 17, 17, 17, 17, 15, 15, 16, 16, 15, 17, 16, 19, 19, 20, 19, 20, 19, 21, 0},
    {22, 17, 17, 18, 17, 16, 15, 13, 14, 15, 16, 18, 17, 20, 19, 21, 19, 23, 21, 24, 0},
    {22, 17, 17, 18, 17, 17, 16, 14, 13, 15, 16, 18, 17, 19, 19, 20, 19, 22, 21, 24, 0},
    {22, 18, 18, 17, 17, 18, 16, 15, 15, 13, 14, 16, 16, 18, 19, 19, 19, 22, 21, 22, 0},
    {20, 18, 18, 17, 18, 19, 15, 16, 16, 14, 11, 15, 17, 19, 19, 19, 19, 19, 17, 20, 0},
    {21, 17, 18, 17, 19, 20, 17, 18, 18, 16, 15, 11, 14, 17, 19, 20, 19, 21, 21, 15, 0},
    {22, 17, 17, 18, 18, 19, 16, 17, 17, 16, 17, 14, 12, 17, 19, 20, 19, 22, 21, 20, 0},
    {22, 19, 18, 19, 18, 20, 19, 20, 19, 18, 19, 17, 17, 11, 15, 13, 15, 17, 19, 21, 0},
    {19, 18, 17, 19, 18, 20, 19, 19, 19, 19, 19, 19, 19, 15, 12, 15, 13, 16, 18, 22, 0},
    {23, 20, 19, 20, 19, 21, 20, 21, 20, 19, 19, 20, 20, 13, 15, 11, 15, 15, 18, 19, 0},
    {19, 18, 17, 18, 17, 18, 19, 19, 19, 19, 19, 19, 19, 15, 13, 15, 13, 18, 19, 23, 0},
    {21, 20, 20, 22, 20, 22, 20, 23, 22, 22, 19, 21, 22, 17, 16, 15, 18, 8, 10, 17, 0},
    {17, 20, 20, 22, 20, 22, 19, 21, 21, 21, 17, 21, 21, 19, 18, 18, 19, 10, 7, 17, 0},
    {25, 19, 22, 23, 23, 24, 21, 24, 24, 22, 20, 15, 20, 21, 22, 19, 23, 17, 17, 0, 0},
};

namespace {

struct PamTables {
    signed char index[256];
    std::uint32_t similar[20];  // bit b of similar[a]: the pair a, b is closer than 17
    PamTables() {
        std::fill(std::begin(index), std::end(index), -1);
        for (int i = 0; i < 20; ++i) {
            index[static_cast<unsigned char>(PamOrder[i])] = static_cast<signed char>(i);
            index[static_cast<unsigned char>(PamOrder[i] + 32)] = static_cast<signed char>(i);
        }
        for (int a = 0; a < 20; ++a) {
            similar[a] = 0;
            for (int b = 0; b < 20; ++b)
                if (PamDistance[a][b] < 17) similar[a] |= 1u << b;
        }
    }
};
const PamTables& Tables() {
    static const PamTables t;
    return t;
}

} // namespace

int PamIndex(int c) {
    return Tables().index[static_cast<unsigned char>(c)];
}

namespace {

// Per column: the byte of row 0, whether all rows scanned hold it, whether all rows scanned
// hold known letters pairwise similar, and the letters seen.
struct Col {
    char first;
    bool identical;
    bool similar;
    std::uint32_t seen;
};

// True when every pair of letters in the set is closer than 17.
bool PairwiseSimilar(std::uint32_t set, const PamTables& t)
{
    for (std::uint32_t rest = set; rest != 0; rest &= rest - 1)
        if ((set & ~t.similar[__builtin_ctz(rest)]) != 0) return false;
    return true;
}

// Narrows the column states over rows rBegin .. rEnd-1; open lists the undecided columns.
void ScanRows(const AlignmentDoc& doc, int from, int rBegin, int rEnd, std::vector<Col>& cols,
              std::vector<int> open, const PamTables& t)
{
    // Rows live in separate blocks, so a column scan waits on memory for every row; prefetch
    // the body object of a row far ahead and its letters nearer ahead to hide that latency.
    constexpr int kAheadBody = 48;
    constexpr int kAheadText = 24;
    auto prefetchText = [&](int r) {
        const SeqText& s = doc.Entry(r).sLetters;
        const char* p = s.BodyData();
        if (!p || open.empty()) return;
        const int lo = from + open.front();
        const int hi = std::min(from + open.back() + 1, s.BodySize());
        for (int i = lo; i < hi; i += 64) __builtin_prefetch(p + i);
    };
    for (int r = rBegin; r < std::min(rEnd, rBegin + kAheadBody); ++r)
        __builtin_prefetch(doc.Entry(r).sLetters.BodyAddress());
    for (int r = rBegin; r < std::min(rEnd, rBegin + kAheadText); ++r) prefetchText(r);
    for (int r = rBegin; r < rEnd && !open.empty(); ++r) {
        if (r + kAheadBody < rEnd) __builtin_prefetch(doc.Entry(r + kAheadBody).sLetters.BodyAddress());
        if (r + kAheadText < rEnd) prefetchText(r + kAheadText);
        const SeqText& letters = doc.Entry(r).sLetters;
        const char* body = letters.BodyData();
        const int stored = letters.BodySize();
        const int len = letters.size();
        size_t kept = 0;
        for (const int i : open) {
            Col& col = cols[size_t(i)];
            const int pos = from + i;
            const char c = pos < stored ? body[pos] : pos < len ? '-' : '\0';
            if (c == col.first) {  // the common case: nothing changes for this column
                open[kept++] = i;
                continue;
            }
            col.identical = false;
            if (col.similar) {
                const int k = t.index[static_cast<unsigned char>(c)];
                if (k < 0 || (col.seen & ~t.similar[k]) != 0)
                    col.similar = false;
                else
                    col.seen |= 1u << k;
            }
            if (col.similar) open[kept++] = i;
        }
        open.resize(kept);
    }
}

}  // namespace

void ComputeConsensus(const AlignmentDoc& doc, int from, int to, std::uint8_t* out) {
    const int n = doc.nSeqCount();
    const int width = to - from;
    if (width <= 0) return;
    std::fill(out, out + width, kConsNone);
    if (n == 0) return;
    const PamTables& t = Tables();

    std::vector<Col> cols(static_cast<size_t>(width), Col{});
    std::vector<int> open;  // columns still undecided; a row only visits these
    open.reserve(size_t(width));
    const auto& row0 = doc.Entry(0).sLetters;
    for (int i = 0; i < width; ++i) {
        const char c = row0[from + i];
        const int k = t.index[static_cast<unsigned char>(c)];
        Col& col = cols[size_t(i)];
        col.first = c;
        col.identical = k >= 0;  // identical needs a known letter in row 0
        col.similar = k >= 0;
        col.seen = k >= 0 ? (1u << k) : 0;
        if (k >= 0) open.push_back(i);
    }

    // A large scan is memory-bound; two threads each take half of the rows and the halves'
    // states are merged: identical in both, similar in both and pairwise similar together.
    constexpr long kSplitCells = 1L << 21;
    if (n > 2 && long(n) * long(open.size()) >= kSplitCells) {
        const int mid = n / 2;
        std::vector<Col> upper = cols;
        std::thread helper;
        try {
            helper = std::thread([&] { ScanRows(doc, from, mid, n, upper, open, t); });
        } catch (const std::system_error&) {
            ScanRows(doc, from, mid, n, upper, open, t);  // no thread to be had: scan it here
        }
        ScanRows(doc, from, 1, mid, cols, open, t);
        if (helper.joinable()) helper.join();
        for (size_t i = 0; i < cols.size(); ++i) {
            Col& c = cols[i];
            c.identical = c.identical && upper[i].identical;
            c.similar = c.similar && upper[i].similar && PairwiseSimilar(c.seen | upper[i].seen, t);
        }
    } else {
        ScanRows(doc, from, 1, n, cols, open, t);
    }
    for (int i = 0; i < width; ++i)
        out[i] = cols[size_t(i)].identical ? kConsIdentical : cols[size_t(i)].similar ? kConsSimilar : kConsNone;
}

const std::uint8_t* ConsensusCache::Get(const AlignmentDoc& doc, int from, int to) {
    if (to > int(values_.size())) {
        values_.resize(to, 0);
        known_.resize(to, false);
    }
    int i = from;
    while (i < to) {
        if (known_[i]) {
            ++i;
            continue;
        }
        int j = i;
        while (j < to && !known_[j]) ++j;
        ComputeConsensus(doc, i, j, values_.data() + i);
        for (int k = i; k < j; ++k) known_[k] = true;
        i = j;
    }
    return values_.data() + from;
}

} // namespace qv
