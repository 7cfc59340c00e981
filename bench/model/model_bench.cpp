// Edit, undo, redo, swap and saved-state costs on a document of 100,000 rows of 1,000 columns,
// and the memory a history of many undo steps takes.
#include <benchmark/benchmark.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "alignment_doc.h"

using namespace qv;

namespace {
constexpr int kRows = 100000;
constexpr int kCols = 1000;

struct Lists {
    std::vector<std::string> letters, names;
};

const Lists& BigLists()
{
    static Lists l = [] {
        Lists x;
        std::mt19937 rng(7);
        const char* alpha = "ACDEFGHIKLMNPQRSTVWY-";
        x.letters.reserve(kRows);
        for (int r = 0; r < kRows; ++r) {
            std::string s(kCols, 'A');
            for (auto& c : s)
                c = alpha[rng() % 21];
            s.back() = 'W';  // no common end gaps to start with
            x.letters.push_back(std::move(s));
            x.names.push_back("seq" + std::to_string(r));
        }
        return x;
    }();
    return l;
}

std::unique_ptr<AlignmentDoc> BigDoc()
{
    auto d = std::make_unique<AlignmentDoc>(BigLists().letters, BigLists().names);
    d->SetInsertEnable(1);
    d->SetDeleteEnable(1);
    return d;
}
}  // namespace

static void BM_BuildFromLists(benchmark::State& st)
{
    const Lists& l = BigLists();
    std::vector<const char*> lp, np;
    for (const auto& s : l.letters)
        lp.push_back(s.c_str());
    for (const auto& s : l.names)
        np.push_back(s.c_str());
    lp.push_back(nullptr);
    np.push_back(nullptr);
    for (auto _ : st) {
        AlignmentDoc d(lp.data(), np.data());
        benchmark::DoNotOptimize(d.nMaxLength());
    }
}
BENCHMARK(BM_BuildFromLists)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

// Typing a gap and deleting it again keeps the document the same size across iterations.
static void BM_InsertAtCursor(benchmark::State& st)
{
    auto d = BigDoc();
    d->SetCursor(d->nCurPos(), kRows / 2);
    for (auto _ : st) {
        d->SetCursor(500, d->nCurSeq());
        d->InsertAtCursor('-');
        st.PauseTiming();
        d->DeleteLeft();
        st.ResumeTiming();
    }
}
BENCHMARK(BM_InsertAtCursor)->Unit(benchmark::kMicrosecond)->Repetitions(5);

static void BM_DeleteLeft(benchmark::State& st)
{
    auto d = BigDoc();
    d->SetCursor(d->nCurPos(), kRows / 2);
    for (auto _ : st) {
        st.PauseTiming();
        d->SetCursor(500, d->nCurSeq());
        d->InsertAtCursor('-');
        st.ResumeTiming();
        d->DeleteLeft();
    }
}
BENCHMARK(BM_DeleteLeft)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// Column letter counts: the first count over every row (the first paint in a column-based
// colour scheme), then the same edits with the counts kept up to date at each edit's end.
static void BM_ColumnCountFirst(benchmark::State& st)
{
    for (auto _ : st) {
        st.PauseTiming();
        auto d = BigDoc();
        st.ResumeTiming();
        benchmark::DoNotOptimize(d->Columns().NonGap(0));
        st.PauseTiming();
        d.reset();
        st.ResumeTiming();
    }
}
BENCHMARK(BM_ColumnCountFirst)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

static void BM_InsertAtCursorCounted(benchmark::State& st)
{
    auto d = BigDoc();
    benchmark::DoNotOptimize(d->Columns().NonGap(0));
    d->SetCursor(d->nCurPos(), kRows / 2);
    for (auto _ : st) {
        d->SetCursor(500, d->nCurSeq());
        d->InsertAtCursor('K');
        benchmark::DoNotOptimize(d->Columns().Count(500, 'K'));
        st.PauseTiming();
        d->DeleteLeft();
        st.ResumeTiming();
    }
}
BENCHMARK(BM_InsertAtCursorCounted)->Unit(benchmark::kMicrosecond)->Repetitions(5);

static void BM_UndoCounted(benchmark::State& st)
{
    auto d = BigDoc();
    benchmark::DoNotOptimize(d->Columns().NonGap(0));
    d->SetCursor(d->nCurPos(), 123);
    for (auto _ : st) {
        st.PauseTiming();
        d->SetCursor(10, d->nCurSeq());
        d->InsertAtCursor('-');
        st.ResumeTiming();
        d->Undo();
        benchmark::DoNotOptimize(d->Columns().NonGap(10));
    }
}
BENCHMARK(BM_UndoCounted)->Unit(benchmark::kMicrosecond)->Repetitions(5);

static void BM_SwapRowsCounted(benchmark::State& st)
{
    auto d = BigDoc();
    benchmark::DoNotOptimize(d->Columns().NonGap(0));
    int i = 0;
    for (auto _ : st) {
        d->SwapRows(i % kRows, (i * 7919 + 13) % kRows);
        d->EndEdit();
        benchmark::DoNotOptimize(d->Columns().NonGap(0));
        ++i;
    }
}
BENCHMARK(BM_SwapRowsCounted)->Unit(benchmark::kMicrosecond)->Repetitions(5);

static void BM_SwapRows(benchmark::State& st)
{
    auto d = BigDoc();
    int i = 0;
    for (auto _ : st) {
        d->SwapRows(i % kRows, (i * 7919 + 13) % kRows);
        ++i;
    }
}
BENCHMARK(BM_SwapRows)->Unit(benchmark::kMicrosecond)->Repetitions(5);

static void BM_Undo(benchmark::State& st)
{
    auto d = BigDoc();
    d->SetCursor(d->nCurPos(), 123);
    for (auto _ : st) {
        st.PauseTiming();
        d->SetCursor(10, d->nCurSeq());
        d->InsertAtCursor('-');
        st.ResumeTiming();
        d->Undo();
    }
}
BENCHMARK(BM_Undo)->Unit(benchmark::kMicrosecond)->Repetitions(5);

static void BM_IsModifiedAfterEdit(benchmark::State& st)
{
    auto d = BigDoc();
    d->SetCursor(d->nCurPos(), kRows - 1);
    d->InsertAtCursor('-');
    for (auto _ : st)
        benchmark::DoNotOptimize(d->IsModified());
}
BENCHMARK(BM_IsModifiedAfterEdit)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The worst usual case with automatic end gaps: a gap typed inside a row makes it the only
// longest row, so the edit ends by padding every other row by one gap.
static void BM_TrimAfterInsert(benchmark::State& st)
{
    auto d = BigDoc();
    d->SetAddGaps(1);
    d->TrimCommonEndGaps();
    d->SetCursor(d->nCurPos(), kRows / 2);
    for (auto _ : st) {
        st.PauseTiming();
        d->SetCursor(500, d->nCurSeq());
        st.ResumeTiming();
        d->InsertAtCursor('-');  // with its evened end gaps
        st.PauseTiming();
        d->Undo();
        st.ResumeTiming();
    }
}
BENCHMARK(BM_TrimAfterInsert)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// Evening rows that are already even, as after an edit that kept the longest row (and as the
// editor asks after F3 or a copy): nothing to cut and nothing to pad.
static void BM_TrimAfterDeleteAtEnd(benchmark::State& st)
{
    auto d = BigDoc();
    d->SetAddGaps(1);
    d->TrimCommonEndGaps();
    d->SetCursor(d->nCurPos(), kRows / 2);
    for (auto _ : st)
        d->TrimCommonEndGaps();
}
BENCHMARK(BM_TrimAfterDeleteAtEnd)->Unit(benchmark::kMicrosecond)->Repetitions(5);

namespace {
// 100 single-letter edits, each in another chunk of rows.
void HundredEdits(AlignmentDoc& d)
{
    for (int k = 0; k < 100; ++k) {
        d.SetCursor(500, (k * 997) % kRows);
        d.InsertAtCursor('W');
    }
}

// A document keeping 100 steps, all of them taken.
std::unique_ptr<AlignmentDoc> DocWithHistory()
{
    auto d = BigDoc();
    d->SetUndoLevels(100);
    HundredEdits(*d);
    return d;
}

long HeapInUse()
{
#if defined(__GLIBC__)
    return static_cast<long>(mallinfo2().uordblks);
#else
    return 0;
#endif
}
}  // namespace

// Heap taken by the 100 steps: what the edits changed (one row text, its chunk of row
// records, the chunk table and the length counts per step), never a copy of the document.
// One iteration per run on a fresh document.
static void BM_HistoryMemory100Edits(benchmark::State& st)
{
    auto d = BigDoc();
    d->SetUndoLevels(100);
    double added = 0;
    for (auto _ : st) {
        const long before = HeapInUse();
        HundredEdits(*d);
        added = static_cast<double>(HeapInUse() - before);
    }
    st.counters["added_MB"] = added / (1024.0 * 1024.0);
}
BENCHMARK(BM_HistoryMemory100Edits)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// One Undo with 100 steps held (the step taken back goes onto the redo list).
static void BM_UndoOfMany(benchmark::State& st)
{
    auto d = DocWithHistory();
    for (auto _ : st) {
        d->Undo();
        st.PauseTiming();
        d->Redo();
        st.ResumeTiming();
    }
}
BENCHMARK(BM_UndoOfMany)->Unit(benchmark::kMicrosecond)->Repetitions(5);

static void BM_RedoOfMany(benchmark::State& st)
{
    auto d = DocWithHistory();
    for (auto _ : st) {
        st.PauseTiming();
        d->Undo();
        st.ResumeTiming();
        d->Redo();
    }
}
BENCHMARK(BM_RedoOfMany)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// Typing with 100 steps held: each edit records a step and drops the oldest.
static void BM_InsertWithFullHistory(benchmark::State& st)
{
    auto d = DocWithHistory();
    int k = 0;
    for (auto _ : st) {
        d->SetCursor(400, (k++ * 7919) % kRows);
        d->InsertAtCursor('-');
    }
}
BENCHMARK(BM_InsertWithFullHistory)->Unit(benchmark::kMicrosecond)->Repetitions(5);
