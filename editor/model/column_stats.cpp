// Per-column letter counts and their update from the rows that changed since the last count.
#include "column_stats.h"

#include <algorithm>
#include <cstddef>
#include <thread>
#include <unordered_map>

namespace qv {
namespace {

// Index 0-25 of a letter of either case, -1 for anything else.
constexpr int LetterIndex(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a';
    return -1;
}

// The slot of each byte in a column's counts: its letter, or the slot of everything else.
struct SlotTable {
    std::uint8_t slot[256];
    constexpr SlotTable() : slot()
    {
        for (int c = 0; c < 256; ++c) {
            const int k = LetterIndex(char(c));
            const bool gapMark = c == '-' || c == '.' || c == ' ' || c == '*';
            slot[c] = std::uint8_t(k >= 0 ? k : ColumnStats::kLetters + (gapMark ? 1 : 0));
        }
    }
};
constexpr SlotTable kSlots;

// Adds sign for the bytes text[from..n) into counts (kStride numbers per column).
void CountInto(std::int32_t* counts, const char* text, int from, int n, int sign, int stride)
{
    std::int32_t* col = counts + std::size_t(from) * std::size_t(stride);
    for (int i = from; i < n; ++i, col += stride)
        col[kSlots.slot[static_cast<unsigned char>(text[i])]] += sign;
}

// What a row contributes is fixed by its body and how much of the body its length covers.
struct RowKey {
    const void* body;
    int counted;
    bool operator==(const RowKey& o) const { return body == o.body && counted == o.counted; }
};
RowKey KeyOf(const SeqEntry& e)
{
    return {e.sLetters.BodyAddress(), e.sLetters.BodySize()};
}
struct RowKeyHash {
    std::size_t operator()(const RowKey& k) const
    {
        return std::hash<const void*>()(k.body) ^ (std::size_t(k.counted) * 0x9e3779b97f4a7c15u);
    }
};

}  // namespace

void ColumnStats::Grow(int columns)
{
    if (columns <= columns_)
        return;
    counts_.resize(std::size_t(columns) * kStride, 0);
    changedAt_.resize(std::size_t(columns), stamp_ + 1);
    columns_ = columns;
}

// Adds (sign 1) or removes (sign -1) the letters of a row from position from on.
void ColumnStats::Add(const SeqEntry& e, int sign, int from)
{
    const int n = e.sLetters.BodySize();
    if (sign > 0)
        Grow(n);
    const char* text = e.sLetters.BodyData();
    CountInto(counts_.data(), text, from, n, sign, kStride);
    // Gap marks change nothing readers see.
    for (int i = std::max(from, 0); i < n; ++i)
        if (kSlots.slot[static_cast<unsigned char>(text[i])] <= kLetters) {
            changedAt_[std::size_t(i)] = stamp_ + 1;
            touched_ = true;
        }
}

void ColumnStats::Replace(const SeqEntry& was, const SeqEntry& now)
{
    const char* a = was.sLetters.BodyData();
    const char* b = now.sLetters.BodyData();
    const int na = was.sLetters.BodySize(), nb = now.sLetters.BodySize();
    Grow(nb);
    // Past its body a row holds nothing that was counted (-1).
    for (int i = 0, n = std::max(na, nb); i < n; ++i) {
        const int sa = i < na ? kSlots.slot[static_cast<unsigned char>(a[i])] : -1;
        const int sb = i < nb ? kSlots.slot[static_cast<unsigned char>(b[i])] : -1;
        if (sa == sb)
            continue;
        std::int32_t* col = counts_.data() + std::size_t(i) * kStride;
        if (sa >= 0)
            --col[sa];
        if (sb >= 0)
            ++col[sb];
        // A gap mark against nothing counted leaves what readers see as it was.
        const auto seen = [](int slot) { return slot >= 0 && slot <= kLetters; };
        if (seen(sa) || seen(sb)) {
            changedAt_[std::size_t(i)] = stamp_ + 1;
            touched_ = true;
        }
    }
}

// The first count: rows split over a few threads, each into counts of its own, then summed.
void ColumnStats::CountAll(const RowStore& rows)
{
    int columns = 0;
    for (int r = 0; r < rows.size(); ++r)
        columns = std::max(columns, rows[r].sLetters.BodySize());
    counts_.assign(std::size_t(columns) * kStride, 0);
    changedAt_.assign(std::size_t(columns), stamp_ + 1);
    columns_ = columns;
    const std::size_t cells = std::size_t(rows.size()) * std::size_t(columns);
    const unsigned threads = cells < (std::size_t(1) << 22)
                                 ? 1u
                                 : std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::vector<std::int32_t>> parts(threads - 1);
    const auto countRows = [&](unsigned part, std::int32_t* into) {
        const int from = int(std::size_t(rows.size()) * part / threads);
        const int to = int(std::size_t(rows.size()) * (part + 1) / threads);
        for (int r = from; r < to; ++r)
            CountInto(into, rows[r].sLetters.BodyData(), 0, rows[r].sLetters.BodySize(), 1,
                      kStride);
    };
    std::vector<std::thread> workers;
    for (unsigned t = 1; t < threads; ++t) {
        parts[t - 1].assign(counts_.size(), 0);
        workers.emplace_back(countRows, t, parts[t - 1].data());
    }
    countRows(0, counts_.data());
    for (std::thread& w : workers)
        w.join();
    for (const auto& p : parts)
        for (std::size_t i = 0; i < p.size(); ++i)
            counts_[i] += p[i];
}

void ColumnStats::Sync(const RowStore& rows)
{
    if (!started_) {
        started_ = true;
        CountAll(rows);
        ++stamp_;
        rows_ = rows.size();
        counted_ = rows;
        return;
    }
    // Rows at the same place with the same body are unchanged; a row whose length only moved
    // within its body is adjusted over that stretch. The rest are matched by body across
    // places (rows moved or deleted above them keep their counts); a row left unmatched at
    // a place whose old row is unmatched too is compared letter by letter with it (an edit
    // of that row), the rest counted or taken away whole.
    struct Placed {
        const SeqEntry* e;
        int at;
    };
    std::vector<Placed> gone, came;
    touched_ = false;
    const int n = rows.size(), m = counted_.size();
    const int chunks = std::max(rows.ChunkCount(), counted_.ChunkCount());
    for (int c = 0; c < chunks; ++c) {
        if (rows.SameChunk(counted_, c))
            continue;
        const int end = std::min(std::max(n, m), (c + 1) * RowStore::kChunk);
        for (int i = c * RowStore::kChunk; i < end; ++i) {
            const SeqEntry* now = i < n ? &rows[i] : nullptr;
            const SeqEntry* was = i < m ? &counted_[i] : nullptr;
            if (now && was && now->sLetters.BodyAddress() == was->sLetters.BodyAddress()) {
                const int a = was->sLetters.BodySize(), b = now->sLetters.BodySize();
                if (a > b)
                    Add(*was, -1, b);
                else if (b > a)
                    Add(*now, 1, a);
                continue;
            }
            if (was)
                gone.push_back({was, i});
            if (now)
                came.push_back({now, i});
        }
    }
    if (!gone.empty() && !came.empty()) {
        std::unordered_multimap<RowKey, std::size_t, RowKeyHash> byKey;
        byKey.reserve(gone.size());
        for (std::size_t i = 0; i < gone.size(); ++i)
            byKey.emplace(KeyOf(*gone[i].e), i);
        std::vector<Placed> unmatched;
        for (const Placed& p : came) {
            const auto it = byKey.find(KeyOf(*p.e));
            if (it == byKey.end()) {
                unmatched.push_back(p);
                continue;
            }
            gone[it->second].e = nullptr;
            byKey.erase(it);
        }
        came.swap(unmatched);
    }
    // Both lists are in the order of their places.
    std::size_t g = 0;
    for (const Placed& p : came) {
        for (; g < gone.size() && gone[g].at < p.at; ++g)
            if (gone[g].e)
                Add(*gone[g].e, -1);
        if (g < gone.size() && gone[g].at == p.at && gone[g].e) {
            Replace(*gone[g].e, *p.e);
            ++g;
            continue;
        }
        Add(*p.e, 1);
    }
    for (; g < gone.size(); ++g)
        if (gone[g].e)
            Add(*gone[g].e, -1);
    if (touched_ || n != rows_)
        ++stamp_;
    rows_ = n;
    counted_ = rows;
}

int ColumnStats::Count(int column, char letter) const
{
    const int k = LetterIndex(letter);
    if (k < 0 || column < 0 || column >= columns_)
        return 0;
    return counts_[std::size_t(column) * kStride + std::size_t(k)];
}

int ColumnStats::Others(int column) const
{
    if (column < 0 || column >= columns_)
        return 0;
    return counts_[std::size_t(column) * kStride + std::size_t(kLetters)];
}

int ColumnStats::NonGap(int column) const
{
    if (column < 0 || column >= columns_)
        return 0;
    const std::int32_t* col = counts_.data() + std::size_t(column) * kStride;
    int n = 0;
    for (int k = 0; k < kLetters; ++k)
        n += col[k];
    return n;
}

char ColumnStats::MostCommon(int column) const
{
    if (column < 0 || column >= columns_)
        return '\0';
    const std::int32_t* col = counts_.data() + std::size_t(column) * kStride;
    int best = -1;
    for (int k = 0; k < kLetters; ++k)
        if (col[k] > 0 && (best < 0 || col[k] > col[best]))
            best = k;
    return best < 0 ? '\0' : char('A' + best);
}

double ColumnStats::MostCommonFraction(int column) const
{
    const char c = MostCommon(column);
    if (c == '\0' || rows_ == 0)
        return 0.0;
    return double(Count(column, c)) / double(rows_);
}

}  // namespace qv
