// Find Next over 100,000 x 1,000 where the text occurs only in the last row or nowhere, so
// every row is searched: plain text, ignoring gaps, a regular expression through regexp.so,
// backwards; `grep` over the same rows (one per line, from the page cache) beside them; and
// the clipboard text of a large block.
#include "alignment_doc.h"
#include "block_text.h"
#include "find_next.h"

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

// Times text search in a large in-memory alignment next to grep over the same rows in a file.
// BigRows generates the letters from a fixed seed; BigDoc wraps them in a document and RowsFile
// writes them one per line, so both sides search identical text. The small benchmark functions
// pass a pattern and the expected outcome to Run or Grep, which report an error if the search
// disagrees. A separate benchmark times the clipboard text of a selected block.
extern char** environ;

namespace {

constexpr int kRows = 100000;
constexpr int kColumns = 1000;

std::vector<std::string> BigRows(int rows, int length)
{
    // The fixed seed gives the same rows on every call, which the comparison between document and
    // file depends on.
    std::mt19937 rng(7);
    const std::string alphabet = "ACDEFGHIKLMNPQRSTV-";  // no W or Y: the target is unique
    std::vector<std::string> letters;
    for (int r = 0; r < rows; ++r) {
        std::string s(size_t(length), 'A');
        for (char& c : s)
            c = alphabet[rng() % alphabet.size()];
        letters.push_back(std::move(s));
    }
    // Swaps six letters for six, so the row keeps its length; at 1,000 columns the text sits at
    // 990 to 995, counted from 0. Every W and Y in the data is here, and the two gaps decide which
    // patterns hit. The length must be at least 10.
    letters.back().replace(size_t(length - 10), 6, "WY-W-Y");
    return letters;
}

std::unique_ptr<qv::AlignmentDoc> BigDoc(int rows, int length)
{
    std::vector<std::string> names;
    for (int r = 0; r < rows; ++r)
        names.push_back("seq" + std::to_string(r));
    return std::make_unique<qv::AlignmentDoc>(BigRows(rows, length), names);
}

// The same rows as a text file for grep, written once per run.
const std::string& RowsFile()
{
    // The initialiser runs once, and the stream closes as the lambda returns, so the file is
    // complete before grep opens it.
    static const std::string path = [] {
        const std::string p = "/tmp/qv_find_bench_rows." + std::to_string(getpid()) + ".txt";
        std::ofstream out(p);
        for (const std::string& r : BigRows(kRows, kColumns))
            out << r << '\n';
        return p;
    }();
    return path;
}

struct RemoveRowsFile {
    ~RemoveRowsFile() { std::remove(RowsFile().c_str()); }
};

qv::RegexEntries Regexp()
{
    static void* h = dlopen(QV_BIN_DIR "/regexp.so", RTLD_NOW | RTLD_LOCAL);
    qv::RegexEntries e;
    // Without the library the entries stay as constructed; Run then refuses only the regular
    // expression searches.
    if (!h)
        return e;
    e.setExpression = reinterpret_cast<SetExpressionFn>(dlsym(h, "SetExpression"));
    e.findExpression = reinterpret_cast<FindExpressionFn>(dlsym(h, "FindExpression"));
    e.setExpressionReporting =
        reinterpret_cast<SetExpressionReportingFn>(dlsym(h, "SetExpressionReporting"));
    e.findExpressionIn = reinterpret_cast<FindExpressionInFn>(dlsym(h, "FindExpressionIn"));
    return e;
}

void Run(benchmark::State& state, const char* text, qv::FindOptions opt, bool expectFound)
{
    // Built on the first call and shared by all the find benchmarks, so the selection and cursor
    // must be reset below.
    static const auto doc = BigDoc(kRows, kColumns);
    const qv::RegexEntries regex = Regexp();
    if (opt.regularExpression && !regex.Loaded()) {
        state.SkipWithError("regexp.so not found");
        return;
    }
    doc->ClearSelection();
    // Forward from the top; backward from the end of the last row.
    if (opt.forward)
        doc->SetCursor(0, 0);
    else
        doc->SetCursor(kColumns, kRows - 1);
    // The cursor is set once, before the loop, so iterations repeat the same search only as long
    // as FindInDoc leaves it in place.
    for (auto _ : state) {
        const qv::FindHit hit = qv::FindInDoc(*doc, text, opt, regex);
        if (hit.found != expectFound)
            state.SkipWithError("unexpected result");
        benchmark::DoNotOptimize(hit);
    }
    // Counts every letter, 100 million per iteration, which holds because a hit lies in the last
    // row and a miss scans everything.
    state.SetBytesProcessed(state.iterations() * int64_t(kRows) * kColumns);
}

// grep over the rows file: exit status 0 (a line matched) or 1 (none) as expected.
void Grep(benchmark::State& state, std::vector<std::string> args, bool expectFound)
{
    args.insert(args.begin(), "grep");
    args.push_back(RowsFile());
    // The pointers refer into the strings of args, so args must be complete before they are
    // collected: a later insertion could move them.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        int status = 0;
        // grep works in a child process, so its cost shows in the real time and not in this
        // process's CPU time. Starting the process is included.
        if (posix_spawnp(&pid, "grep", &actions, nullptr, argv.data(), environ) != 0 ||
            waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
            WEXITSTATUS(status) != (expectFound ? 0 : 1))
            state.SkipWithError("grep failed");
    }
    posix_spawn_file_actions_destroy(&actions);
    state.SetBytesProcessed(state.iterations() * int64_t(kRows) * kColumns);
}

// These initialisers are positional, so reordering the fields of FindOptions would change the
// searches. The first selects the direction, the fourth regular expressions and the fifth ignoring
// gaps.
const qv::FindOptions kPlain{true, true, false, false, false};
const qv::FindOptions kNoGaps{true, true, false, false, true};
const qv::FindOptions kRegex{true, true, false, true, false};
const qv::FindOptions kBackward{false, true, false, false, false};

void BM_FindPlain(benchmark::State& s)
{
    // The rows hold capitals, so this hits only if case is ignored, as -i does for grep.
    Run(s, "wy-w", kPlain, true);
}
void BM_FindPlainMiss(benchmark::State& s)
{
    // The planted text has gaps between its letters, so WYWY never stands unbroken and the whole
    // document is searched.
    Run(s, "wywy", kPlain, false);
}
void BM_FindIgnoreGaps(benchmark::State& s)
{
    // Matches WY-W once the gap is skipped.
    Run(s, "wyw", kNoGaps, true);
}
void BM_FindRegex(benchmark::State& s)
{
    Run(s, "W[Y]-W", kRegex, true);
}
void BM_FindRegexMiss(benchmark::State& s)
{
    Run(s, "W[Y]W", kRegex, false);
}
void BM_FindRegexClass(benchmark::State& s)
{
    // The longest run of W and Y is two letters, so three in a row cannot match.
    Run(s, "[WY]{3}", kRegex, false);
}
void BM_FindBackward(benchmark::State& s)
{
    // Q is in the alphabet, so absence here rests on the seed: about 100 million start positions
    // over 19^8 give roughly 0.006 expected matches.
    Run(s, "QQQQQQQQ", kBackward, false);
}
void BM_GrepPlain(benchmark::State& s)
{
    Grep(s, {"-q", "-i", "-F", "wy-w"}, true);
}
void BM_GrepPlainMiss(benchmark::State& s)
{
    Grep(s, {"-q", "-i", "-F", "wywy"}, false);
}
void BM_GrepRegex(benchmark::State& s)
{
    // -P needs a grep built with Perl expressions; otherwise it exits with an error status and the
    // benchmark reports a failure.
    Grep(s, {"-q", "-i", "-P", "W[Y]-W"}, true);
}
void BM_GrepRegexMiss(benchmark::State& s)
{
    Grep(s, {"-q", "-i", "-P", "W[Y]W"}, false);
}
void BM_GrepRegexClass(benchmark::State& s)
{
    Grep(s, {"-q", "-i", "-P", "[WY]{3}"}, false);
}

void BM_BlockText(benchmark::State& s)
{
    auto doc = BigDoc(int(s.range(0)), int(s.range(1)));
    // The right edge is given as the column count, the bottom as the index of the last row.
    doc->SetSelection(0, 0, int(s.range(1)), doc->nSeqCount() - 1);
    for (auto _ : s)
        benchmark::DoNotOptimize(qv::BlockText(*doc));
    s.SetItemsProcessed(s.iterations() * s.range(0) * s.range(1));
}

const RemoveRowsFile removeRowsFile;

BENCHMARK(BM_FindPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrepPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindPlainMiss)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrepPlainMiss)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindIgnoreGaps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindRegex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrepRegex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindRegexMiss)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrepRegexMiss)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindRegexClass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrepRegexClass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindBackward)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlockText)->Args({1000, 5000})->Unit(benchmark::kMillisecond);

}  // namespace
