// Pictures and printed pages of a large alignment: the bitmap and metafile files, and a PDF.
#include "alignment_doc.h"
#include "picture_file.h"
#include "print_job.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Makes the one Qt application on the first call and returns the same one afterwards. It keeps a
// reference to argc and uses argv for its whole life, so both are static, as locals would dangle
// once this returned.
QGuiApplication* App()
{
    static int argc = 1;
    static char name[] = "picture_print_bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    return app;
}

// The letters come from arithmetic on row and column instead of a random generator, so a given
// size yields the same document on every run. Row 1, column 1 gives 7 + 3 + 1 = 11, the letter N;
// index 20 gives a gap.
std::unique_ptr<qv::AlignmentDoc> Alignment(int rows, int columns)
{
    const std::string alphabet = "ACDEFGHIKLMNPQRSTVWY-";
    std::vector<std::string> letters, names;
    for (int r = 0; r < rows; ++r) {
        std::string s;
        for (int c = 0; c < columns; ++c)
            s += alphabet[size_t((r * 7 + c * 3 + (c % 5) * r) % 21)];
        letters.push_back(s);
        names.push_back("seq" + std::to_string(r));
    }
    auto doc = std::make_unique<qv::AlignmentDoc>(letters, names, "bench.msf");
    doc->SetColouring(1);
    // Twenty letter indices share ten colour numbers, so 3 and 13 both get 3.
    for (int i = 0; i < 20; ++i)
        doc->SetLetterColour(i, i % 10);
    return doc;
}

void BM_BitmapPicture(benchmark::State& state)
{
    App();
    auto doc = Alignment(int(state.range(0)), int(state.range(1)));
    // The document and its view are made before the loop, so only the saving is timed.
    const qv::PaintView view = qv::DefaultPictureView(*doc);
    for (auto _ : state)
        qv::SaveBitmapFile(*doc, view, "/tmp/qv_bench_picture.bmp");
}
BENCHMARK(BM_BitmapPicture)->Args({100, 1000})->Unit(benchmark::kMillisecond);

void BM_MetafilePicture(benchmark::State& state)
{
    App();
    auto doc = Alignment(int(state.range(0)), int(state.range(1)));
    const qv::PaintView view = qv::DefaultPictureView(*doc);
    for (auto _ : state)
        qv::SaveMetafileFile(*doc, view, "/tmp/qv_bench_picture.wmf");
}
BENCHMARK(BM_MetafilePicture)->Args({100, 1000})->Unit(benchmark::kMillisecond);

void BM_PrintToPdf(benchmark::State& state)
{
    App();
    auto doc = Alignment(int(state.range(0)), int(state.range(1)));
    qv::PrintOptions opt;
    opt.ruler = true;
    // The third argument switches the colours: 0 prints plain, 1 coloured. The ruler is on in
    // both, so nothing else differs between the two.
    opt.colours = state.range(2) != 0;
    for (auto _ : state)
        qv::PrintAlignmentToPdf(*doc, "/tmp/qv_bench_print.pdf", opt);
}
BENCHMARK(BM_PrintToPdf)
    ->Args({100, 1000, 0})
    ->Args({100, 1000, 1})
    ->Args({1000, 1000, 0})
    ->Args({1000, 1000, 1})
    ->Unit(benchmark::kMillisecond);

// The PDF's size beside the print's time, plain and coloured.
void BM_PrintToPdfBytes(benchmark::State& state)
{
    App();
    auto doc = Alignment(int(state.range(0)), int(state.range(1)));
    qv::PrintOptions opt;
    opt.ruler = true;
    opt.colours = state.range(2) != 0;
    for (auto _ : state)
        qv::PrintAlignmentToPdf(*doc, "/tmp/qv_bench_print.pdf", opt);
    // Read after the loop, so the file lookup is not timed; the size is that of the last print.
    state.counters["pdf_bytes"] = double(std::filesystem::file_size("/tmp/qv_bench_print.pdf"));
}
BENCHMARK(BM_PrintToPdfBytes)
    ->Args({1000, 1000, 0})
    ->Args({1000, 1000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Takes its samples by value, so sorting leaves the caller's order alone. An odd count gives the
// middle sample, an even one the mean of the middle two: 4, 1, 3, 2 gives (2 + 3) / 2 = 2.5. No
// samples give 0.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The plain and the coloured print of one document in turn, each iteration both: the medians
// of their wall times and PDF sizes and the ratios coloured / plain.
void BM_ColouredAgainstPlainPrint(benchmark::State& state)
{
    App();
    auto doc = Alignment(int(state.range(0)), int(state.range(1)));
    // Index 0 holds the plain samples and index 1 the coloured ones.
    std::vector<double> ms[2], bytes[2];
    for (auto _ : state)
        for (int coloured = 0; coloured < 2; ++coloured) {
            qv::PrintOptions opt;
            opt.ruler = true;
            opt.colours = coloured != 0;
            // The benchmark's own time covers both prints of an iteration, so each print is
            // clocked separately here.
            const auto start = std::chrono::steady_clock::now();
            qv::PrintAlignmentToPdf(*doc, "/tmp/qv_bench_print.pdf", opt);
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            ms[coloured].push_back(took.count());
            // Both prints write to the same path, so the size has to be taken before the next
            // print replaces the file.
            bytes[coloured].push_back(
                double(std::filesystem::file_size("/tmp/qv_bench_print.pdf")));
        }
    const double plainMs = Median(ms[0]), colouredMs = Median(ms[1]);
    const double plainBytes = Median(bytes[0]), colouredBytes = Median(bytes[1]);
    state.counters["plain_ms"] = plainMs;
    state.counters["coloured_ms"] = colouredMs;
    // A ratio of the two medians, not a median of per-iteration ratios: 300 ms against 200 ms
    // gives 1.5.
    state.counters["time_ratio"] = colouredMs / plainMs;
    state.counters["plain_bytes"] = plainBytes;
    state.counters["coloured_bytes"] = colouredBytes;
    state.counters["size_ratio"] = colouredBytes / plainBytes;
}
BENCHMARK(BM_ColouredAgainstPlainPrint)
    ->Args({1000, 1000})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
