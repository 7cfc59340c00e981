// Scoring speed: every pair of n rows of L columns, from the host's texts to the finished
// table, in each mode.
#include <benchmark/benchmark.h>

#include "alignment_maker.h"
#include "letter_code.h"
#include "pair_scorer.h"
#include "scoring_session.h"

using namespace qv::sim;

namespace {

// Shared body of the three mode benchmarks. The host rows are made once outside the timing, while
// each iteration starts a new session, so no table is carried over from the one before.
void ScoreAlignment(benchmark::State& state, ScoreMode mode)
{
    const int rows = static_cast<int>(state.range(0));
    const int columns = static_cast<int>(state.range(1));
    HostRows host(RandomAlignment(rows, columns));
    for (auto _ : state) {
        ScoringSession session(&host.params);
        // Abs is never set explicitly: it runs in whatever mode a new session starts with.
        if (mode != ScoreMode::Abs)
            session.SetMode(mode);
        if (!session.Prepare(ScoreScope::All))
            state.SkipWithError("out of memory");
        benchmark::DoNotOptimize(session.Matrix().Raw(rows - 1, 0));
    }
    // Pairs include each row with itself: 2000 rows make 2000 * 2001 / 2 = 2,001,000. The cast
    // comes first because 10,000 rows of 300 columns would overflow an int.
    state.counters["pair_columns"] = benchmark::Counter(
        static_cast<double>(rows) * (rows + 1) / 2 * columns, benchmark::Counter::kIsRate);
}

void Abs(benchmark::State& s)
{
    ScoreAlignment(s, ScoreMode::Abs);
}
void Percent(benchmark::State& s)
{
    ScoreAlignment(s, ScoreMode::Percent);
}
void IdentPercent(benchmark::State& s)
{
    ScoreAlignment(s, ScoreMode::IdentPercent);
}

// The plain one-pair-at-a-time definition, for comparison on a smaller table.
void PlainDefinition(benchmark::State& state)
{
    HostRows host(
        RandomAlignment(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    // The letter codes are made before the loop and the table is reused, so only the scoring is
    // timed, unlike in ScoreAlignment.
    std::vector<CodeRow> rows;
    for (std::size_t i = 0; i < host.count; ++i)
        rows.push_back(LetterCodes(host.texts[i]));
    ScoreMatrix s;
    for (auto _ : state)
        ScorePairsPlain(rows, ScoreMode::Abs, s);
}

}  // namespace

// Arguments are rows, then columns. CPU time is counted for the whole process, so work on other
// threads shows, and wall time decides how many iterations run.
BENCHMARK(Abs)
    ->Args({2000, 1000})
    ->Args({10000, 300})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(Percent)
    ->Args({2000, 1000})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(IdentPercent)
    ->Args({2000, 1000})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(PlainDefinition)
    ->Args({500, 1000})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
