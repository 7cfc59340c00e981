// Find Next over a large alignment where the text occurs only in the last row, so every
// row is searched: plain text, ignoring gaps, and a regular expression through regexp.so;
// and the clipboard text of a large block.
#include "alignment_doc.h"
#include "block_text.h"
#include "find_next.h"

#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

std::unique_ptr<qv::AlignmentDoc> BigDoc(int rows, int length)
{
    std::mt19937 rng(7);
    const std::string alphabet = "ACDEFGHIKLMNPQRSTV-";  // no W or Y: the target is unique
    std::vector<std::string> letters, names;
    for (int r = 0; r < rows; ++r) {
        std::string s(size_t(length), 'A');
        for (char& c : s)
            c = alphabet[rng() % alphabet.size()];
        letters.push_back(std::move(s));
        names.push_back("seq" + std::to_string(r));
    }
    letters.back().replace(size_t(length - 10), 6, "WY-W-Y");
    return std::make_unique<qv::AlignmentDoc>(letters, names);
}

qv::RegexEntries Regexp()
{
    static void* h = dlopen(QV_BIN_DIR "/regexp.so", RTLD_NOW | RTLD_LOCAL);
    qv::RegexEntries e;
    if (!h)
        return e;
    e.setExpression = reinterpret_cast<SetExpressionFn>(dlsym(h, "SetExpression"));
    e.findExpression = reinterpret_cast<FindExpressionFn>(dlsym(h, "FindExpression"));
    return e;
}

void Run(benchmark::State& state, const char* text, qv::FindOptions opt)
{
    auto doc = BigDoc(int(state.range(0)), int(state.range(1)));
    const qv::RegexEntries regex = Regexp();
    if (opt.regularExpression && !regex.Loaded()) {
        state.SkipWithError("regexp.so not found");
        return;
    }
    for (auto _ : state) {
        const qv::FindHit hit = qv::FindInDoc(*doc, text, opt, regex);
        if (!hit.found)
            state.SkipWithError("not found");
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}

void BM_FindPlain(benchmark::State& s)
{
    Run(s, "wy-w", {true, true, false, false, false});
}
void BM_FindIgnoreGaps(benchmark::State& s)
{
    Run(s, "wyw", {true, true, false, false, true});
}
void BM_FindRegex(benchmark::State& s)
{
    Run(s, "W[Y]-W", {true, true, false, true, false});
}
void BM_FindBackward(benchmark::State& s)
{
    auto doc = BigDoc(int(s.range(0)), int(s.range(1)));
    doc->SetCursor(int(s.range(1)), doc->nSeqCount() - 1);
    for (auto _ : s)
        benchmark::DoNotOptimize(qv::FindInDoc(*doc, "QQQQQQ", {false, true, true}));
    s.SetItemsProcessed(s.iterations() * s.range(0) * s.range(1));
}

void BM_BlockText(benchmark::State& s)
{
    auto doc = BigDoc(int(s.range(0)), int(s.range(1)));
    doc->SetSelection(0, 0, int(s.range(1)), doc->nSeqCount() - 1);
    for (auto _ : s)
        benchmark::DoNotOptimize(qv::BlockText(*doc));
    s.SetItemsProcessed(s.iterations() * s.range(0) * s.range(1));
}

BENCHMARK(BM_FindPlain)->Args({1000, 5000})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindIgnoreGaps)->Args({1000, 5000})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindRegex)->Args({1000, 5000})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindBackward)->Args({1000, 5000})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlockText)->Args({1000, 5000})->Unit(benchmark::kMillisecond);

}  // namespace
