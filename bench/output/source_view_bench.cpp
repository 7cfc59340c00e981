// Opening a 1 GB source file: the two-pass line index and the first page, both on the bare
// file and in the real window (offscreen). The file is generated in /tmp on first use.
#include "source_file.h"
#include "source_view.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

const std::string kPath = "/tmp/qv_bench_source_1g.txt";
constexpr std::uint64_t kSize = 1ull << 30;

// Lines of alignment-like text, 61 bytes each, until the file holds 1 GB.
void EnsureBigFile()
{
    std::error_code ec;
    if (std::filesystem::file_size(kPath, ec) == kSize)
        return;
    std::FILE* f = std::fopen(kPath.c_str(), "wb");
    if (!f)
        return;
    std::string block;
    const std::string row = "seq_name_0001   ACDEFGHIKLMNPQRSTVWY-ACDEFGHIKLMNPQRSTVWY-ACD\n";
    while (block.size() < (1u << 20))
        block += row;
    block.resize(1u << 20);
    for (std::uint64_t written = 0; written < kSize; written += block.size())
        std::fwrite(block.data(), 1, block.size(), f);
    std::fclose(f);
}

QApplication* App()
{
    static int argc = 1;
    static char name[] = "source_view_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return app;
}

void BM_SourceFileOpenAndFirstPage(benchmark::State& state)
{
    EnsureBigFile();
    std::size_t indexBytes = 0;
    std::int64_t lines = 0;
    for (auto _ : state) {
        qv::SourceFile f;
        if (!f.Open(kPath)) {
            state.SkipWithError("cannot open the generated file");
            return;
        }
        for (int i = 0; i < 60; ++i)
            benchmark::DoNotOptimize(f.ReadLine(i, 0, 200));
        indexBytes = f.IndexBytes();
        lines = f.LineCount();
    }
    state.counters["index_MB"] = double(indexBytes) / (1 << 20);
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_SourceFileOpenAndFirstPage)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SourceViewFirstPage(benchmark::State& state)
{
    EnsureBigFile();
    App();
    for (auto _ : state) {
        auto file = std::make_unique<qv::SourceFile>();
        if (!file->Open(kPath)) {
            state.SkipWithError("cannot open the generated file");
            return;
        }
        qv::SourceView view(std::move(file), QString::fromStdString(kPath), QString());
        view.resize(800, 600);
        const QImage shot = view.grab().toImage();  // lays out and paints the first page
        benchmark::DoNotOptimize(shot.width());
    }
}
BENCHMARK(BM_SourceViewFirstPage)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
