// Write speed of the export filter libraries, loaded from build/bin as the program loads them:
// an alignment of 20,000 x 1,000 for each writer and 100,000 sequences of about 1,000 letters
// for Pearson, each also at a tenth of the size to show how the time scales; the writers with
// an older layout also in that layout (".../seed/...").
#include "export_filter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <dlfcn.h>

namespace {

// Times export libraries writing generated alignments to disk. Initialising the constant at the
// end runs Register, which adds every benchmark before main starts; each one calls BM_Write with a
// library, a row count and switches for ragged rows and the seed layout. BM_Write fetches the save
// function through LoadSave or LoadSaveEx and the rows from Data, then overwrites one output file
// per iteration and removes it afterwards. Libraries and rows stay cached for the whole process,
// so neither loading nor generation falls inside the timed loop.
const char* kLibraries[] = {"wrmsf", "wraln", "wrssq", "wrstk", "wrphy", "wrnex"};

QvSaveSeqsToFileFn LoadSave(const char* library)
{
    static std::map<std::string, QvSaveSeqsToFileFn> loaded;
    auto it = loaded.find(library);
    if (it != loaded.end())
        return it->second;
    const std::string path = std::string(QV_BIN_DIR) + "/" + library + ".so";
    // Every library exports the same symbol name, so RTLD_LOCAL keeps them apart and the lookup
    // goes through this handle.
    void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    auto fn = h ? reinterpret_cast<QvSaveSeqsToFileFn>(dlsym(h, "SaveSeqsToFile")) : nullptr;
    // A failure is cached as null too, so a library that did not load is not tried again.
    loaded[library] = fn;
    return fn;
}

QvSaveSeqsToFileExFn LoadSaveEx(const char* library)
{
    // Loads the library first, because RTLD_NOLOAD below only returns a handle to one already in
    // memory. If that load failed, the handle is null and so is the result.
    LoadSave(library);
    const std::string path = std::string(QV_BIN_DIR) + "/" + library + ".so";
    void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    return h ? reinterpret_cast<QvSaveSeqsToFileExFn>(dlsym(h, QV_EXPORT_ENTRY_SAVE_EX)) : nullptr;
}

// The host's lists for rows x length letters; ragged rows vary around the length (FASTA).
struct Lists {
    char** letters = nullptr;
    char** names = nullptr;
    Lists(int rows, int length, bool ragged)
    {
        // The extra zeroed slot ends the list with a null pointer. The save call receives no row
        // count, so this is what marks the end.
        letters = static_cast<char**>(std::calloc(rows + 1, sizeof(char*)));
        names = static_cast<char**>(std::calloc(rows + 1, sizeof(char*)));
        const char* alphabet = "ACDEFGHIKLMNPQRSTVWY-";
        unsigned seed = 12345;
        for (int r = 0; r < rows; ++r) {
            // Ragged rows run from length - 100 to length + 100. For length 1000 the first row
            // takes 12345 >> 8 = 48 and gets 948 letters.
            const int n = ragged ? length - 100 + static_cast<int>((seed >> 8) % 201) : length;
            char* s = static_cast<char*>(std::malloc(n + 1));
            for (int i = 0; i < n; ++i) {
                seed = seed * 1103515245u + 12345u;
                // Ragged rows draw from the first 20 characters only, which leaves out the gap at
                // index 20. The seed runs on from row to row, so rows differ.
                s[i] = alphabet[(seed >> 16) % (ragged ? 20 : 21)];
            }
            s[n] = 0;
            letters[r] = s;
            char name[32];
            std::snprintf(name, sizeof name, "SEQ%07d_HUMAN", r);
            names[r] = strdup(name);
        }
    }
};

const Lists& Data(int rows, int length, bool ragged)
{
    static std::map<std::tuple<int, int, bool>, Lists*> cache;
    // A new key yields a null slot, filled once below; all writers asking for the same shape then
    // share one set of rows.
    auto& slot = cache[{rows, length, ragged}];
    if (!slot)
        slot = new Lists(rows, length, ragged);
    return *slot;
}

void BM_Write(benchmark::State& state, const char* library, int rows, bool ragged, bool seed)
{
    const auto save = LoadSave(library);
    const auto saveEx = seed ? LoadSaveEx(library) : nullptr;
    if (!save || (seed && !saveEx)) {
        state.SkipWithError("library not built");
        return;
    }
    const Lists& data = Data(rows, 1000, ragged);
    // The directory is $QV_BENCH_DIR, /tmp by default.
    const char* dir = std::getenv("QV_BENCH_DIR");
    // Library and process id in the name keep concurrent runs from overwriting each other's
    // output. An empty QV_BENCH_DIR counts as unset.
    const std::string path = std::string(dir && *dir ? dir : "/tmp") + "/qv-bench-" +
                             std::string(library) + "-" + std::to_string(getpid()) + ".out";
    long long bytes = 0;
    for (auto _ : state) {
        // Value initialisation zeroes every option not set here.
        QvSaveOptions options{};
        options.structSize = sizeof options;
        options.seedLayout = 1;
        const int saved = seed ? saveEx(nullptr, path.c_str(), data.letters, data.names, &options)
                               : save(nullptr, path.c_str(), data.letters, data.names);
        if (saved != 1) {
            state.SkipWithError("save failed");
            break;
        }
        struct stat st {};
        stat(path.c_str(), &st);
        bytes += st.st_size;
    }
    state.SetBytesProcessed(bytes);
    // File size, to turn CPU time into a rate as well (real time is bytes_per_second).
    if (state.iterations() > 0)
        state.counters["file_MB"] = static_cast<double>(bytes) / state.iterations() / 1e6;
    unlink(path.c_str());
}

int Register()
{
    for (const char* lib : kLibraries) {
        for (const int rows : {2000, 20000}) {
            // Wall time is measured, since waiting for the disk would not show in CPU time.
            benchmark::RegisterBenchmark(
                (std::string(lib) + "/alignment/" + std::to_string(rows) + "x1000").c_str(),
                BM_Write, lib, rows, false, false)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
        }
    }
    for (const int rows : {10000, 100000}) {
        benchmark::RegisterBenchmark(("wrssq/fasta/" + std::to_string(rows) + "x~1000").c_str(),
                                     BM_Write, "wrssq", rows, true, false)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    }
    // Only these three libraries are registered with the seed layout, at the full size alone.
    for (const char* lib : {"wrmsf", "wraln", "wrssq"})
        benchmark::RegisterBenchmark((std::string(lib) + "/seed/alignment/20000x1000").c_str(),
                                     BM_Write, lib, 20000, false, true)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("wrssq/seed/fasta/100000x~1000", BM_Write, "wrssq", 100000, true,
                                 true)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    return 0;
}

// Exists for its initialiser: Register has to run during static initialisation, before the
// benchmark runner looks up what to run.
const int registered = Register();

}  // namespace
