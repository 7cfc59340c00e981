// Opening a large aligned FASTA file by name through the hosting core and the model (all
// sequences, as from the command line with "a"). The input is made once in the build tree.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "open_path.h"

namespace {

class QuietSink : public qv::MessageSink {
public:
    int Message(qv::MessageKind, int, int textId, int, const std::string& text) override
    {
        std::fprintf(stderr, "message %d: %s\n", textId, text.c_str());
        return qv::IdOk;
    }
};

std::string BenchDir()
{
    const auto dir = std::filesystem::path(QV_BIN_DIR).parent_path() / "bench" / "hosting_data";
    std::filesystem::create_directories(dir);
    return dir.string() + "/";
}

// 100,000 rows of 1,000 columns: about 100 MB with the line breaks.
std::string Input()
{
    const std::string path = BenchDir() + "open_100k.fa";
    if (!std::filesystem::exists(path)) {
        const std::string cmd = "/usr/bin/python3 " + std::string(QV_SOURCE_DIR) +
                                "/bench/hosting/make_alignment.py 100000 1000 " + path;
        if (std::system(cmd.c_str()) != 0)
            std::abort();
    }
    return path;
}

void BM_OpenAllByName(benchmark::State& state)
{
    const std::string file = Input();
    const std::string settings = BenchDir() + "open_bench.ini";
    {
        std::ofstream out(settings);
        out << "[OpenSequences]\nPEARSON files=rdssq.so,*.fa\n";
    }
    QuietSink sink;
    qv::HostEnv env;
    env.settingsPath = settings;
    env.programDir = QV_BIN_DIR;
    env.sink = &sink;
    for (auto _ : state) {
        qv::OpenResult r = qv::OpenDocument(env, file, qv::OpenAll);
        if (r.result != 1 || r.doc->nSeqCount() != 100000) {
            state.SkipWithError("open failed");
            break;
        }
        benchmark::DoNotOptimize(r.doc->nMaxLength());
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<int64_t>(std::filesystem::file_size(file)));
}
BENCHMARK(BM_OpenAllByName)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
