// The crash guard's cost per call: a single guarded call (handlers and alternate stack put in
// place and taken down each time) against calls inside a GuardScope (as an import makes
// them), with an unguarded call for reference.
#include <benchmark/benchmark.h>

#include "plugin_guard.h"

namespace {

int counter = 0;

void BM_Unguarded(benchmark::State& state)
{
    for (auto _ : state) {
        ++counter;
        benchmark::DoNotOptimize(counter);
    }
}
BENCHMARK(BM_Unguarded);

void BM_GuardedSingleCall(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(qv::RunGuarded([] { ++counter; }));
}
BENCHMARK(BM_GuardedSingleCall);

void BM_GuardedInScope(benchmark::State& state)
{
    const qv::GuardScope scope;
    for (auto _ : state)
        benchmark::DoNotOptimize(qv::RunGuarded([] { ++counter; }));
}
BENCHMARK(BM_GuardedInScope);

}  // namespace
