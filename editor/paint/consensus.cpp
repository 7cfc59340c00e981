// Column conservation: one pass over the rows for a whole range of columns, stopping as soon
// as every column of the range is decided.
#include "consensus.h"

#include "alignment_doc.h"
#include "letters.h"
#include "pam250_table.h"

#include <algorithm>
#include <system_error>
#include <thread>

namespace qv {

namespace {

// Per column: the byte of row 0, whether all rows scanned hold it, whether all rows scanned
// hold known letters pairwise similar, and the letters seen.
struct Col {
    char first;
    bool identical;
    bool similar;
    std::uint32_t seen;
};

// Narrows the column states over rows rBegin .. rEnd-1; open lists the undecided columns.
void ScanRows(const AlignmentDoc& doc, int from, int rBegin, int rEnd, std::vector<Col>& cols,
              std::vector<int> open)
{
    // Rows live in separate blocks, so a column scan waits on memory for every row; prefetch
    // the body object of a row far ahead and its letters nearer ahead to hide that latency.
    constexpr int kAheadBody = 48;
    constexpr int kAheadText = 24;
    auto prefetchText = [&](int r) {
        const SeqText& s = doc.Entry(r).sLetters;
        const char* p = s.BodyData();
        if (!p || open.empty())
            return;
        const int lo = from + open.front();
        const int hi = std::min(from + open.back() + 1, s.BodySize());
        for (int i = lo; i < hi; i += 64)
            __builtin_prefetch(p + i);
    };
    for (int r = rBegin; r < std::min(rEnd, rBegin + kAheadBody); ++r)
        __builtin_prefetch(doc.Entry(r).sLetters.BodyAddress());
    for (int r = rBegin; r < std::min(rEnd, rBegin + kAheadText); ++r)
        prefetchText(r);
    for (int r = rBegin; r < rEnd && !open.empty(); ++r) {
        if (r + kAheadBody < rEnd)
            __builtin_prefetch(doc.Entry(r + kAheadBody).sLetters.BodyAddress());
        if (r + kAheadText < rEnd)
            prefetchText(r + kAheadText);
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
                const int k = pam250::Index(static_cast<unsigned char>(c));
                if (k < 0 || (col.seen & ~pam250::kSimilarPartners[size_t(k)]) != 0)
                    col.similar = false;
                else
                    col.seen |= 1u << k;
            }
            if (col.similar)
                open[kept++] = i;
        }
        open.resize(kept);
    }
}

}  // namespace

void ComputeConsensus(const AlignmentDoc& doc, int from, int to, std::uint8_t* out)
{
    const int n = doc.nSeqCount();
    const int width = to - from;
    if (width <= 0)
        return;
    std::fill(out, out + width, kConsNone);
    if (n == 0)
        return;

    std::vector<Col> cols(static_cast<size_t>(width), Col{});
    std::vector<int> open;  // columns still undecided; a row only visits these
    open.reserve(size_t(width));
    const auto& row0 = doc.Entry(0).sLetters;
    for (int i = 0; i < width; ++i) {
        const char c = row0[from + i];
        const int k = pam250::Index(static_cast<unsigned char>(c));
        Col& col = cols[size_t(i)];
        col.first = c;
        col.identical = k >= 0;  // identical needs a known letter in row 0
        col.similar = k >= 0;
        col.seen = k >= 0 ? (1u << k) : 0;
        if (k >= 0)
            open.push_back(i);
    }

    // A large scan is memory-bound; two threads each take half of the rows and the halves'
    // states are merged: identical in both, similar in both and pairwise similar together.
    constexpr long kSplitCells = 1L << 21;
    if (n > 2 && long(n) * long(open.size()) >= kSplitCells) {
        const int mid = n / 2;
        std::vector<Col> upper = cols;
        std::thread helper;
        try {
            helper = std::thread([&] { ScanRows(doc, from, mid, n, upper, open); });
        } catch (const std::system_error&) {
            ScanRows(doc, from, mid, n, upper, open);  // no thread to be had: scan it here
        }
        ScanRows(doc, from, 1, mid, cols, open);
        if (helper.joinable())
            helper.join();
        for (size_t i = 0; i < cols.size(); ++i) {
            Col& c = cols[i];
            c.identical = c.identical && upper[i].identical;
            c.similar =
                c.similar && upper[i].similar && pam250::AllPairsSimilar(c.seen | upper[i].seen);
        }
    } else {
        ScanRows(doc, from, 1, n, cols, open);
    }
    for (int i = 0; i < width; ++i)
        out[i] = cols[size_t(i)].identical ? kConsIdentical
                 : cols[size_t(i)].similar ? kConsSimilar
                                           : kConsNone;
}

const std::uint8_t* ConsensusCache::Get(const AlignmentDoc& doc, int from, int to)
{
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
        while (j < to && !known_[j])
            ++j;
        ComputeConsensus(doc, i, j, values_.data() + i);
        for (int k = i; k < j; ++k)
            known_[k] = true;
        i = j;
    }
    return values_.data() + from;
}

}  // namespace qv
