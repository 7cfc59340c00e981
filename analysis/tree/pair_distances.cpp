// Pairwise distances: each row is coded once into small numbers, then worker threads take
// whole rows of the triangle and sweep the columns of each pair without branches.
#include "pair_distances.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "pam250_table.h"

namespace qv::tree {

namespace {

// Computes a distance for every pair of rows on several threads. Code turns the chosen columns of
// each row into bytes, so the inner loops (CountIdentity, SumPam) need no tests for gaps or letter
// case. PairDistance turns their sums into a distance. In ComputeDistances each worker takes a row
// number from a shared counter and fills that row's stretch of the matrix, while the calling
// thread waits, reports progress and can raise the stop flag. The matrix and the workers' notes
// are read only after all threads are joined.
constexpr std::uint8_t kNoResidue = 0x80;
// In the PAM250 coding every letter the table lacks, and every gap, is this index, whose
// scores are all 0.
constexpr std::uint8_t kPamOther = 20;
// Width of a table row. It must exceed the largest code, kPamOther, so that a * 32 + b is unique:
// codes 20 and 20 give 660, inside the 1024 cells.
constexpr int kPamSide = 32;

struct PamTables {
    std::array<std::int16_t, kPamSide * kPamSide> pair{};     // score(a, b)
    std::array<std::int16_t, kPamSide * kPamSide> selfA{};    // score(a, a) where both count
    std::array<std::int16_t, kPamSide * kPamSide> selfB{};    // score(b, b) where both count
    std::array<std::uint8_t, kPamSide * kPamSide> counted{};  // both are residues of the table
};

// Only cells of two table residues are filled. The rest stay zero, so a column with a gap or an
// unknown letter adds nothing to any sum.
PamTables MakePamTables()
{
    PamTables t;
    for (int a = 0; a < pam250::kResidues; ++a)
        for (int b = 0; b < pam250::kResidues; ++b) {
            const int at = a * kPamSide + b;
            t.pair[at] = static_cast<std::int16_t>(pam250::Score(a, b));
            t.selfA[at] = static_cast<std::int16_t>(pam250::Score(a, a));
            t.selfB[at] = static_cast<std::int16_t>(pam250::Score(b, b));
            t.counted[at] = 1;
        }
    return t;
}

const PamTables& Pam()
{
    static const PamTables tables = MakePamTables();
    return tables;
}

// Upper and lower case share the codes 0 to 25, which leaves the bit of kNoResidue free to mark
// everything else.
std::uint8_t LetterCode(unsigned char c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<std::uint8_t>(c - 'a');
    if (c >= 'A' && c <= 'Z')
        return static_cast<std::uint8_t>(c - 'A');
    return kNoResidue;
}

std::uint8_t PamCode(unsigned char c)
{
    const int i = pam250::Index(c);
    return i < 0 ? kPamOther : static_cast<std::uint8_t>(i);
}

// The rows in one block, one byte per compared column.
struct CodedRows {
    std::vector<std::uint8_t> codes;
    std::size_t width = 0;
    const std::uint8_t* Row(int i) const
    {
        return codes.data() + width * static_cast<std::size_t>(i);
    }
};

CodedRows Code(const std::vector<std::string_view>& rows, const DistanceRequest& request)
{
    std::size_t longest = 0;
    for (const std::string_view r : rows)
        longest = std::max(longest, r.size());
    std::vector<std::size_t> picked;
    // An empty mask picks every column. With a mask, columns past its end are left out, so a short
    // mask also limits the comparison.
    for (std::size_t c = 0; c < longest; ++c)
        if (request.columns.empty() || (c < request.columns.size() && request.columns[c] != 0))
            picked.push_back(c);
    const bool pam = request.kind == DistanceKind::Pam250;
    const std::uint8_t missing = pam ? kPamOther : kNoResidue;
    CodedRows coded;
    coded.width = picked.size();
    // Filled with the missing code beforehand, so a row that ends early can simply stop; picked is
    // ascending, so the columns after the break lie past its end too.
    coded.codes.assign(coded.width * rows.size(), missing);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::uint8_t* out = coded.codes.data() + coded.width * i;
        const std::string_view r = rows[i];
        for (std::size_t k = 0; k < picked.size(); ++k) {
            if (picked[k] >= r.size())
                break;
            const auto c = static_cast<unsigned char>(r[picked[k]]);
            out[k] = pam ? PamCode(c) : LetterCode(c);
        }
    }
    return coded;
}

struct Counts {
    std::uint32_t compared = 0;
    std::uint32_t same = 0;
};

Counts CountIdentity(const std::uint8_t* a, const std::uint8_t* b, std::size_t width)
{
    std::uint32_t compared = 0, same = 0;
    for (std::size_t c = 0; c < width; ++c) {
        // The high bit is set in the OR if either side lacks a residue, so one test covers both
        // rows. both is 1 or 0 and is added instead of branched on.
        const std::uint32_t both = ((a[c] | b[c]) & kNoResidue) == 0;
        compared += both;
        same += both & static_cast<std::uint32_t>(a[c] == b[c]);
    }
    return {compared, same};
}

struct PamSums {
    std::int64_t pair = 0, selfA = 0, selfB = 0;
    std::uint32_t compared = 0;
};

PamSums SumPam(const std::uint8_t* a, const std::uint8_t* b, std::size_t width)
{
    const PamTables& t = Pam();
    std::int32_t pair = 0, selfA = 0, selfB = 0;
    std::uint32_t compared = 0;
    for (std::size_t c = 0; c < width; ++c) {
        const int at = a[c] * kPamSide + b[c];
        pair += t.pair[at];
        selfA += t.selfA[at];
        selfB += t.selfB[at];
        compared += t.counted[at];
    }
    return {pair, selfA, selfB, compared};
}

// The distance of one pair, and whether the pair had a column to compare at all.
std::pair<double, bool> PairDistance(DistanceKind kind, const std::uint8_t* a,
                                     const std::uint8_t* b, std::size_t width)
{
    if (kind == DistanceKind::Pam250) {
        const PamSums s = SumPam(a, b, width);
        if (s.compared == 0)
            return {1.0, false};
        // The score is measured against the mean of the two self scores over the same columns.
        // With a pair score of 30 and self scores of 50 and 70, best is 60 and the distance 0.5. A
        // negative pair score gives more than 1; only the lower end is clamped.
        const double best = 0.5 * static_cast<double>(s.selfA + s.selfB);
        return {std::max(0.0, 1.0 - static_cast<double>(s.pair) / best), true};
    }
    const Counts n = CountIdentity(a, b, width);
    if (n.compared == 0)
        return {kind == DistanceKind::Kimura ? kKimuraCeiling : 1.0, false};
    // 8 equal letters in 10 compared columns give p = 0.2, and about 0.233 after KimuraDistance.
    const double p = 1.0 - static_cast<double>(n.same) / static_cast<double>(n.compared);
    return {kind == DistanceKind::Kimura ? KimuraDistance(p) : p, true};
}

}  // namespace

std::optional<DistanceKind> DistanceKindNamed(std::string_view word)
{
    // Compares against DistanceKindName, so the spelling of each word is kept in one place; a new
    // kind must be added to this list as well.
    for (const DistanceKind k :
         {DistanceKind::Identity, DistanceKind::Pam250, DistanceKind::Kimura})
        if (word == DistanceKindName(k))
            return k;
    return std::nullopt;
}

const char* DistanceKindName(DistanceKind kind)
{
    switch (kind) {
    case DistanceKind::Pam250: return "pam250";
    case DistanceKind::Kimura: return "kimura";
    default: return "identity";
    }
}

double KimuraDistance(double p)
{
    const double inside = 1.0 - p - 0.2 * p * p;
    // Below e^-10 the logarithm would pass the ceiling, and at zero or less it has no finite
    // value; this one comparison covers both. For p = 1 inside is -0.2, so the result is 10.
    const double floor = std::exp(-kKimuraCeiling);
    return inside > floor ? -std::log(inside) : kKimuraCeiling;
}

DistanceResult ComputeDistances(const std::vector<std::string_view>& rows,
                                const DistanceRequest& request)
{
    DistanceResult result;
    const int n = static_cast<int>(rows.size());
    result.matrix = DistanceMatrix(n);
    if (n < 2)
        return result;
    const CodedRows coded = Code(rows, request);
    const long long total = static_cast<long long>(DistanceMatrix::Cells(n));

    int threads = request.threads > 0 ? request.threads
                                      : static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency may return 0 when it cannot tell, so at least one thread is forced.
    // More threads than rows would find no work.
    threads = std::clamp(threads, 1, n);
    // Rows are handed out from the longest (row n-1 has n-1 pairs) to the shortest, so the
    // last rows taken are short and the workers finish together.
    std::atomic<int> nextRow{n - 1};
    std::atomic<long long> done{0};
    std::atomic<bool> stop{false};
    std::mutex m;
    std::condition_variable finished;
    int running = threads;
    struct Missing {
        long long count = 0;
        int a = -1, b = -1;
    };
    // One entry per worker, so the notes need no lock; they are merged after the join.
    std::vector<Missing> missing(static_cast<std::size_t>(threads));

    auto work = [&](int id) {
        Missing& mine = missing[static_cast<std::size_t>(id)];
        // With n = 4 the counter hands out 3, 2 and 1, and later calls get 0 or less and end the
        // worker. Row 0 has no pairs. stop is looked at between rows, so a cancel waits for the
        // rows in hand.
        for (int i = nextRow.fetch_sub(1); i >= 1 && !stop.load(std::memory_order_relaxed);
             i = nextRow.fetch_sub(1)) {
            double* out = result.matrix.Row(i);
            const std::uint8_t* a = coded.Row(i);
            for (int j = 0; j < i; ++j) {
                const auto [d, overlap] = PairDistance(request.kind, a, coded.Row(j), coded.width);
                // No lock is needed: row i belongs to one worker, and the stretches of different
                // rows do not share cells.
                out[j] = d;
                if (!overlap) {
                    // Rows are taken in falling order; the smallest pair is the example.
                    if (mine.count++ == 0 || i < mine.a || (i == mine.a && j < mine.b)) {
                        mine.a = i;
                        mine.b = j;
                    }
                }
            }
            done.fetch_add(i, std::memory_order_relaxed);
        }
        std::lock_guard<std::mutex> lock(m);
        if (--running == 0)
            finished.notify_all();
    };

    std::vector<std::thread> pool;
    pool.reserve(static_cast<std::size_t>(threads));
    for (int t = 0; t < threads; ++t)
        pool.emplace_back(work, t);
    {
        std::unique_lock<std::mutex> lock(m);
        while (running > 0) {
            // Wakes when the last worker ends or after 50 ms; the loop condition is tested again
            // under the lock, so a spurious wake-up does no harm.
            finished.wait_for(lock, std::chrono::milliseconds(50));
            if (request.progress && running > 0 && !stop.load()) {
                // The callback runs unlocked, so workers can finish meanwhile. If it returns false
                // the run counts as cancelled, even when the last row was done during the call.
                lock.unlock();
                if (!request.progress(done.load(), total))
                    stop.store(true);
                lock.lock();
            }
        }
    }
    for (std::thread& t : pool)
        t.join();
    if (stop.load()) {
        result.cancelled = true;
        result.matrix = DistanceMatrix();
        return result;
    }
    // A last call reports the full count, as the work may have ended between two polls. Its answer
    // is ignored because the result is complete.
    if (request.progress)
        request.progress(total, total);
    int firstI = -1, firstJ = -1;
    for (const Missing& mine : missing) {
        if (mine.count == 0)
            continue;
        // Pairs are ordered by their higher row first: of the pairs 0,3 and 1,2 the second is
        // named.
        if (firstI < 0 || mine.a < firstI || (mine.a == firstI && mine.b < firstJ)) {
            firstI = mine.a;
            firstJ = mine.b;
        }
        result.pairsWithoutOverlap += mine.count;
    }
    // The lower row goes into exampleA. Both stay -1 when every pair had a column to compare.
    result.exampleA = firstJ;
    result.exampleB = firstI;
    return result;
}

}  // namespace qv::tree
