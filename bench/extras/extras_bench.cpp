// Speed of the companion libraries: regexp.so searching a row of the editor's maximal
// length, and clustalv.so's overhead over running Clustal Omega directly on the same input.
#include "aligner_api.h"
#include "regexp_api.h"

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Times two shared libraries loaded at run time through dlopen and dlsym, so nothing here links
// against them. One benchmark runs each pattern over a single long row. The other two align the
// same six globins, once through the library call and once by spawning clustalo and waiting for
// it; the gap between their wall times is the library's overhead. Both alignment benchmarks hold a
// Scratch while they run, which provides the settings file, the input file and the directory.
extern char** environ;

namespace {

void* Load(const char* name)
{
    // RTLD_NOW resolves the library's undefined functions here, so a missing one aborts at load
    // and not inside a timed loop.
    void* h = dlopen((std::string(QV_BIN_DIR) + "/" + name).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h)
        std::abort();
    return h;
}

// A 32767-letter row of repeated globin text with one tryptophan-glycine motif near its end.
std::string LongRow()
{
    const std::string unit = "VLSPADKTNVKAAHGKVGAHAGEYGAEALERMFLSFPTTKTYFPHFDLSHGSAQVKGHGKK";
    std::string row;
    while (row.size() < 32700)
        row += unit;
    row += "WGKVEADIAG";
    // 537 copies of the 61-letter unit give 32757 letters and the motif brings them to 32767, so
    // this changes nothing now; it holds the length if either text is edited.
    row.resize(32767, 'A');
    return row;
}

const char* kPatterns[] = {"WGKV", "W[GA]K[VI]", "K.{3}G.{2}A(?:E|D)", "(a+)+$", "Q{3,}"};

void BM_FindExpression(benchmark::State& state)
{
    static void* lib = Load("regexp.so");
    auto set = reinterpret_cast<SetExpressionFn>(dlsym(lib, "SetExpression"));
    auto find = reinterpret_cast<FindExpressionFn>(dlsym(lib, "FindExpression"));
    const std::string row = LongRow();
    const char* pattern = kPatterns[state.range(0)];
    state.SetLabel(pattern);
    for (auto _ : state) {
        set(pattern);  // the Find dialog sets the pattern before every search step
        int length = 0;
        benchmark::DoNotOptimize(find(row.c_str(), &length));
    }
}
// The range indexes kPatterns, so its upper bound must follow the number of patterns.
BENCHMARK(BM_FindExpression)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

const std::vector<std::string> kGlobins = {
    "--GLSDGEWQQVLNVWGKVEADIAGHGQEVLIRLFTGHPETLEKFDKFKHLKTEAEMKAS",
    "VDWEKVNSVWSAVESDLTAIGQNILLRLFEQYPESQNHFPKFKNKS-LGELKDT",
    "-VLSPADKTNVKATWDKIGGHAGEYGGEALERTFASFPTTKTYFPHF-DLS-----PGS",
    "VHLSGGEKSAVTNLWGKV--NINELGGEALGRLLVVYPWTQRFFEAFGDLSSAGAVMGN",
    "VHLTPEEKTAVTTLWGKV--NVDEVGGEALGRLLVVYPWTQRFFDSFGDLSSPDAVMGN",
    "VQLSGEEKAAVLALWDKV--NEEEVGGEALGRLLVVYPWTQRFFDSFGDLSNPAAVMGN",
};

struct Scratch {
    std::string dir;
    Scratch()
    {
        // mkdtemp writes the final name into this buffer, so it must be a writable array.
        char tmpl[] = "/tmp/qv-extras-bench-XXXXXX";
        dir = mkdtemp(tmpl);
        std::ofstream(dir + "/quiravo.ini") << "[MultAlign]\nProgram=clustalo\n";
        setenv("QUIRAVO_SETTINGS", (dir + "/quiravo.ini").c_str(), 1);
        std::ofstream fa(dir + "/in.fa");
        for (size_t i = 0; i < kGlobins.size(); ++i) {
            std::string r;
            // The file gets the rows without gaps, as unaligned input.
            for (char c : kGlobins[i])
                if (c != '-')
                    r += c;
            fa << ">s" << i << "\n" << r << "\n";
        }
    }
    ~Scratch() { std::filesystem::remove_all(dir); }
};

void BM_DoClustalVVer2(benchmark::State& state)
{
    static void* lib = Load("clustalv.so");
    auto align = reinterpret_cast<DoClustalVVer2Fn>(dlsym(lib, "DoClustalVVer2"));
    Scratch scratch;
    for (auto _ : state) {
        // Fresh copies are made on every pass, inside the timed part, because the call takes
        // writable strings.
        std::vector<char*> list;
        for (const std::string& row : kGlobins)
            list.push_back(strdup(row.c_str()));
        list.push_back(nullptr);
        if (align(list.data()) != 1)
            state.SkipWithError("alignment failed");
        for (char* p : list)
            std::free(p);
    }
}
BENCHMARK(BM_DoClustalVVer2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ClustaloDirect(benchmark::State& state)
{
    Scratch scratch;
    const std::string in = scratch.dir + "/in.fa", out = scratch.dir + "/out.fa";
    // argv points into these strings, so they must stay unchanged while it is used; --force lets
    // later passes overwrite out.fa.
    std::vector<std::string> args = {"clustalo",
                                     "-i",
                                     in,
                                     "-o",
                                     out,
                                     "--outfmt=fa",
                                     "--seqtype=Protein",
                                     "--output-order=input-order",
                                     "--force"};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        pid_t pid = 0;
        int status = 0;
        // waitpid runs only after a successful spawn; a nonzero status covers both a failing exit
        // and a signal.
        if (posix_spawnp(&pid, "clustalo", nullptr, nullptr, argv.data(), environ) != 0 ||
            waitpid(pid, &status, 0) != pid || status != 0)
            state.SkipWithError("clustalo failed");
    }
}
// The work happens in a child process, which this process's CPU time would miss, so wall time is
// used.
BENCHMARK(BM_ClustaloDirect)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
