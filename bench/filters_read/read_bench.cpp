// Whole imports through the built reader libraries, called as the editor calls them
// (mode 2, the length bound, every sequence's letters, every name), and the opening of the
// sequence-list dialog on a 100,000-entry file.
#include "bench_files.h"
#include "import_filter.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Times reader libraries from opening a file to releasing it. Lib loads one library and looks up
// its six entry points, and ImportAll drives them in a fixed order: init, longest length, sequence
// count, letters, names, finish. Import keeps one Lib per library name for the whole process and
// prepares the input before its loop, so neither loading nor file generation is timed.
// OpenListDialog uses the same init entry with the dialog mode and lets a timer reject the dialog.
struct Lib {
    explicit Lib(const char* name)
    {
        // RTLD_NOW binds all undefined functions here, so an unresolved one makes the load fail
        // and throw instead of surfacing during a timed import.
        handle = dlopen((std::string(QV_BIN_DIR) + "/" + name + ".so").c_str(), RTLD_NOW);
        if (!handle)
            throw std::runtime_error(dlerror());
        init = reinterpret_cast<QvInitGetSeqFn>(dlsym(handle, "InitGetSeq"));
        maxLength = reinterpret_cast<QvGetSeqMaxLengthFn>(dlsym(handle, "GetSeqMaxLength"));
        numSeqs = reinterpret_cast<QvGetSeqNumSeqsFn>(dlsym(handle, "GetSeqNumSeqs"));
        byNum = reinterpret_cast<QvGetSeqByNumFn>(dlsym(handle, "GetSeqByNum"));
        nameByNum = reinterpret_cast<QvGetSeqNameByNumFn>(dlsym(handle, "GetSeqNameByNum"));
        finish = reinterpret_cast<QvFinishGetSeqFn>(dlsym(handle, "FinishGetSeq"));
    }
    // No destructor closes the handle, which keeps the function pointers below valid until the
    // process ends.
    void* handle;
    QvInitGetSeqFn init;
    QvGetSeqMaxLengthFn maxLength;
    QvGetSeqNumSeqsFn numSeqs;
    QvGetSeqByNumFn byNum;
    QvGetSeqNameByNumFn nameByNum;
    QvFinishGetSeqFn finish;
};

// One whole import; returns the number of letters received (kept so nothing is optimised away).
std::size_t ImportAll(Lib& lib, const std::string& path)
{
    std::size_t total = 0;
    // Only 1 counts as success. Any other result skips the reading and leaves the total at 0, but
    // finish is still called.
    if (lib.init(path.c_str(), nullptr, QV_GETSEQ_ALL) == 1) {
        const long max = lib.maxLength();
        const int n = lib.numSeqs();
        // One buffer serves every sequence, so it is sized for the longest plus the terminating
        // zero.
        std::vector<char> buf(static_cast<std::size_t>(max) + 1);
        // Sequences are numbered from 1, so the last valid number is n itself.
        for (int i = 1; i <= n; ++i) {
            lib.byNum(i, buf.data());
            total += std::char_traits<char>::length(buf.data());
        }
        // Each non-empty name adds just 1, so 20,000 named sequences of 1,000 letters total
        // 20,020,000.
        for (int i = 1; i <= n; ++i)
            total += std::char_traits<char>::length(lib.nameByNum(i)) > 0;
    }
    lib.finish();
    return total;
}

void Import(benchmark::State& state, const char* lib, const char* format, int rows, int cols)
{
    static std::map<std::string, Lib*> libs;
    // A new key starts as a null pointer, and the reference lets the load below fill the map's own
    // slot. If the constructor throws, the slot stays null.
    Lib*& loaded = libs[lib];
    if (!loaded)
        loaded = new Lib(lib);
    const std::string path = qvbench::MakeFile(format, rows, cols);
    // The rate is based on the file's size on disk, so names, spaces and line breaks count as well
    // as letters.
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    for (auto _ : state)
        benchmark::DoNotOptimize(ImportAll(*loaded, path));
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

void OpenListDialog(benchmark::State& state)
{
    // QApplication keeps references to argc and argv, so both must outlive it.
    static int argc = 1;
    static char arg0[] = "read_bench";
    static char* argv[] = {arg0, nullptr};
    // Repetitions call this function again, but a process may hold only one QApplication, hence
    // the static.
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
    static Lib lib("rdssq");
    const std::string path = qvbench::MakeFile("fasta", 100000, 1000);
    for (auto _ : state) {
        // The dialog is closed as soon as it is on screen: the time is that of opening it.
        QTimer::singleShot(0, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                d->reject();
        });
        // The timer has to be queued before this call, because the modal dialog's event loop runs
        // inside it and fires the timer there.
        lib.init(path.c_str(), nullptr, QV_GETSEQ_DIALOG_MULTI);
        lib.finish();
    }
}

}  // namespace

BENCHMARK_CAPTURE(Import, fasta_100k_x_1000, "rdssq", "fasta", 100000, 1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
// Each entry takes 10,202 bytes: a 35-byte header line, 10,000 letters and 167 line breaks. The
// file is therefore about 1.02 GB.
BENCHMARK_CAPTURE(Import, fasta_100k_x_10000, "rdssq", "fasta", 100000, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(Import, msf_20k_x_1000, "rdmsf", "msf", 20000, 1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(Import, msf_20k_x_10000, "rdmsf", "msf", 20000, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(Import, clustal_20k_x_1000, "rdaln", "clustal", 20000, 1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(Import, clustal_20k_x_10000, "rdaln", "clustal", 20000, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
// In the interleaved formats a row is scattered over blocks of 60, so the reader joins 17 pieces
// per row here and 167 at 10,000 columns.
BENCHMARK_CAPTURE(Import, stockholm_20k_x_1000, "rdstk", "stockholm", 20000, 1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(Import, stockholm_20k_x_10000, "rdstk", "stockholm", 20000, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(Import, phylip_20k_x_1000, "rdphy", "phylip", 20000, 1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(Import, phylip_20k_x_10000, "rdphy", "phylip", 20000, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(Import, nexus_20k_x_1000, "rdnex", "nexus", 20000, 1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(Import, nexus_20k_x_10000, "rdnex", "nexus", 20000, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
// Uses the same 100000x1000 FASTA file as the first import benchmark; whichever runs first creates
// it.
BENCHMARK(OpenListDialog)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
