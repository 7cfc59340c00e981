// Pair scoring. Codes are transposed to column-major bytes so that, for one row i and one
// column, the scores against all rows j <= i come from a 21-entry table lookup over
// consecutive bytes: 32 at a time with AVX2 byte shuffles where the processor has them.
#include "pair_scorer.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <system_error>
#include <thread>

#include "pam250.h"

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#include <immintrin.h>
#define QV_SIM_HAVE_AVX2_PATH 1
#endif

namespace qv::sim {

namespace {

constexpr int kBlock = 32;  // rows per vector step
// 16-bit lane sums are flushed before they can pass 65535 (at most 25 per column).
constexpr int kFlushEvery = 65535 / 25;

using Table = std::array<std::uint8_t, 32>;  // scores of one code against codes 0..20

// Per-code score tables: row a holds the score of a against each code (0 for unscored).
std::array<Table, 21> MakeTables(ScoreMode mode)
{
    std::array<Table, 21> t{};
    const ShiftedMatrix& m = ShiftedPam250();
    for (int a = 1; a <= 20; ++a)
        for (int b = 1; b <= 20; ++b)
            t[a][b] = mode == ScoreMode::IdentPercent ? (a == b ? 1 : 0)
                                                      : static_cast<std::uint8_t>(m[a][b]);
    return t;
}

struct Layout {
    int n = 0;
    int stride = 0;  // n rounded up to a whole block, plus one spare block
    int maxLength = 0;
    std::vector<std::uint8_t> columns;  // columns[k * stride + j]: code of row j at column k
};

void BuildLayout(const std::vector<CodeRow>& rows, Layout& lay)
{
    lay.n = static_cast<int>(rows.size());
    lay.stride = (lay.n + kBlock - 1) / kBlock * kBlock + kBlock;
    lay.maxLength = 0;
    for (const CodeRow& r : rows)
        lay.maxLength = std::max(lay.maxLength, static_cast<int>(r.size()));
    lay.columns.assign(static_cast<std::size_t>(lay.stride) * lay.maxLength, 0);
    for (int j = 0; j < lay.n; ++j) {
        const CodeRow& r = rows[j];
        for (std::size_t k = 0; k < r.size(); ++k)
            if (r[k] > 0)
                lay.columns[k * lay.stride + j] = static_cast<std::uint8_t>(r[k]);
    }
}

// Working memory of one thread.
struct Scratch {
    std::vector<std::uint16_t> lanes;  // 16-bit sums, in the vector path's lane order
    std::vector<std::int32_t> sums;    // per row j
};

void RowPlain(const Layout& lay, const CodeRow& row, int i, const std::array<Table, 21>& tables,
              Scratch& s, std::int32_t* out)
{
    std::fill(s.sums.begin(), s.sums.begin() + i + 1, 0);
    const int len = static_cast<int>(row.size());
    for (int k = 0; k < len; ++k) {
        const int a = row[k];
        if (a <= 0)
            continue;
        const Table& t = tables[a];
        const std::uint8_t* col = lay.columns.data() + static_cast<std::size_t>(k) * lay.stride;
        for (int j = 0; j <= i; ++j)
            s.sums[j] += t[col[j]];
    }
    std::copy(s.sums.begin(), s.sums.begin() + i + 1, out);
}

#ifdef QV_SIM_HAVE_AVX2_PATH

// Adds the 16-bit lane sums into the per-row sums. Unpacking bytes to words interleaves
// within 128-bit halves: lanes[2b] holds rows 0-7 and 16-23 of block b, lanes[2b+1] rows
// 8-15 and 24-31.
void FlushLanes(Scratch& s, int blocks)
{
    for (int b = 0; b < blocks; ++b) {
        const std::uint16_t* lo = s.lanes.data() + static_cast<std::size_t>(b) * 32;
        const std::uint16_t* hi = lo + 16;
        std::int32_t* sums = s.sums.data() + static_cast<std::size_t>(b) * kBlock;
        for (int e = 0; e < 8; ++e) {
            sums[e] += lo[e];
            sums[16 + e] += lo[8 + e];
            sums[8 + e] += hi[e];
            sums[24 + e] += hi[8 + e];
        }
    }
    std::fill(s.lanes.begin(), s.lanes.begin() + static_cast<std::size_t>(blocks) * 32, 0);
}

// Scores of one 32-row block against up to four columns, summed in bytes (at most 4 x 25).
template <int G>
__attribute__((target("avx2"), always_inline)) inline __m256i
GroupSum(const std::uint8_t* const* cols, const __m256i* tlo, const __m256i* thi, int offset)
{
    const __m256i bias = _mm256_set1_epi8(0x70);
    const __m256i sixteen = _mm256_set1_epi8(16);
    __m256i sum = _mm256_setzero_si256();
    for (int q = 0; q < G; ++q) {
        const __m256i codes =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cols[q] + offset));
        // Codes 16..20 saturate past 0x7f and select 0 from the low table; codes below 16
        // turn negative and select 0 from the high one.
        const __m256i lo = _mm256_shuffle_epi8(tlo[q], _mm256_adds_epu8(codes, bias));
        const __m256i hi = _mm256_shuffle_epi8(thi[q], _mm256_sub_epi8(codes, sixteen));
        sum = _mm256_add_epi8(sum, _mm256_or_si256(lo, hi));
    }
    return sum;
}

template <int G>
__attribute__((target("avx2"))) void AddGroup(const std::uint8_t* const* cols, const __m256i* tlo,
                                              const __m256i* thi, int blocks, Scratch& s)
{
    const __m256i zero = _mm256_setzero_si256();
    __m256i* lanes = reinterpret_cast<__m256i*>(s.lanes.data());
    for (int b = 0; b < blocks; ++b) {
        const __m256i v = GroupSum<G>(cols, tlo, thi, b * kBlock);
        __m256i* acc = lanes + 2 * b;
        _mm256_storeu_si256(
            acc, _mm256_add_epi16(_mm256_loadu_si256(acc), _mm256_unpacklo_epi8(v, zero)));
        _mm256_storeu_si256(
            acc + 1, _mm256_add_epi16(_mm256_loadu_si256(acc + 1), _mm256_unpackhi_epi8(v, zero)));
    }
}

__attribute__((target("avx2"))) void RowAvx2(const Layout& lay, const CodeRow& row, int i,
                                             const std::array<Table, 21>& tables, Scratch& s,
                                             std::int32_t* out)
{
    const int blocks = (i + 1 + kBlock - 1) / kBlock;
    std::fill(s.sums.begin(), s.sums.begin() + static_cast<std::size_t>(blocks) * kBlock, 0);
    std::fill(s.lanes.begin(), s.lanes.begin() + static_cast<std::size_t>(blocks) * 32, 0);
    const int len = static_cast<int>(row.size());
    int pending = 0;
    int k = 0;
    for (;;) {
        // The next (up to) four scored columns of row i, with their lookup tables: entries
        // 0..15 in one shuffle table, 16..20 in another, each copied to both halves.
        const std::uint8_t* cols[4];
        __m256i tlo[4], thi[4];
        int g = 0;
        for (; g < 4 && k < len; ++k) {
            const int a = row[k];
            if (a <= 0)
                continue;
            const Table& t = tables[a];
            tlo[g] = _mm256_broadcastsi128_si256(
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(t.data())));
            thi[g] = _mm256_broadcastsi128_si256(
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(t.data() + 16)));
            cols[g] = lay.columns.data() + static_cast<std::size_t>(k) * lay.stride;
            ++g;
        }
        switch (g) {
        case 4: AddGroup<4>(cols, tlo, thi, blocks, s); break;
        case 3: AddGroup<3>(cols, tlo, thi, blocks, s); break;
        case 2: AddGroup<2>(cols, tlo, thi, blocks, s); break;
        case 1: AddGroup<1>(cols, tlo, thi, blocks, s); break;
        default: break;
        }
        if (g == 0)
            break;
        pending += g;
        if (pending > kFlushEvery - 4) {
            FlushLanes(s, blocks);
            pending = 0;
        }
    }
    FlushLanes(s, blocks);
    std::copy(s.sums.begin(), s.sums.begin() + i + 1, out);
}

bool CpuHasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

#endif

void ScoreRow(const Layout& lay, const std::vector<CodeRow>& rows, int i,
              const std::array<Table, 21>& tables, Scratch& s, ScoreMatrix& out)
{
#ifdef QV_SIM_HAVE_AVX2_PATH
    if (CpuHasAvx2()) {
        RowAvx2(lay, rows[i], i, tables, s, out.RowData(i));
        return;
    }
#endif
    RowPlain(lay, rows[i], i, tables, s, out.RowData(i));
}

}  // namespace

bool ScorePairs(const std::vector<CodeRow>& rows, ScoreMode mode, ScoreMatrix& out)
{
    const int n = static_cast<int>(rows.size());
    try {
        out.Reset(n, mode);
        if (n == 0)
            return true;
        Layout lay;
        BuildLayout(rows, lay);
        const auto tables = MakeTables(mode);

        double work = 0;
        for (const CodeRow& r : rows)
            work += static_cast<double>(r.size()) * n;
        unsigned threads = std::max(1u, std::min(std::thread::hardware_concurrency(), 16u));
        if (work < 2e6)
            threads = 1;

        std::vector<Scratch> scratch(threads);
        for (Scratch& s : scratch) {
            s.lanes.assign(static_cast<std::size_t>(lay.stride) * 2, 0);
            s.sums.assign(static_cast<std::size_t>(lay.stride), 0);
        }
        // Rows are handed out from the last (the longest triangle rows) to the first.
        std::atomic<int> next{n - 1};
        auto worker = [&](Scratch& s) {
            for (int i = next.fetch_sub(1); i >= 0; i = next.fetch_sub(1))
                ScoreRow(lay, rows, i, tables, s, out);
        };
        std::vector<std::thread> pool;
        for (unsigned t = 1; t < threads; ++t) {
            try {
                pool.emplace_back(worker, std::ref(scratch[t]));
            } catch (const std::system_error&) {
                break;  // fewer threads; the calling thread does the rest
            }
        }
        worker(scratch[0]);
        for (std::thread& th : pool)
            th.join();
        return true;
    } catch (const std::bad_alloc&) {
        out.Reset(0, mode);
        return false;
    }
}

void ScorePairsPlain(const std::vector<CodeRow>& rows, ScoreMode mode, ScoreMatrix& out)
{
    const int n = static_cast<int>(rows.size());
    out.Reset(n, mode);
    const ShiftedMatrix& m = ShiftedPam250();
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j <= i; ++j) {
            const std::size_t len = std::min(rows[i].size(), rows[j].size());
            std::int32_t sum = 0;
            for (std::size_t k = 0; k < len; ++k) {
                const int a = rows[i][k];
                const int b = rows[j][k];
                if (a <= 0 || b <= 0)
                    continue;
                sum += mode == ScoreMode::IdentPercent ? (a == b ? 1 : 0) : m[a][b];
            }
            out.SetRaw(i, j, sum);
        }
    }
}

}  // namespace qv::sim
