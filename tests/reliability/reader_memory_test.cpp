// Memory running out inside a reader: the entry's barrier turns it into the host's
// out-of-memory message, the open or add ends with nothing changed, and the reader stays in
// use (a later open of a small file through it works). Runs in a child whose address space is
// capped a little above what it uses.
#include <fstream>
#include <sys/resource.h>

#include "add_path.h"
#include "built_plugins.h"
#include "child_process.h"
#include "entry_fault.h"
#include "host_fixture.h"
#include "open_path.h"
#include "plugin_guard.h"
#include "plugin_library.h"

#if defined(__SANITIZE_ADDRESS__)
#define QVR_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QVR_UNDER_ASAN 1
#endif
#endif

namespace {

using namespace qvt;
using qvr::RunInChild;

// The address space the process uses now, in bytes.
long AddressSpaceBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmSize:", 0) == 0)
            return std::stol(line.substr(7)) * 1024;
    return 0;
}

// A CLUSTAL file of rows x width letters in blocks of 60, as Clustal Omega writes them.
void WriteClustal(const std::string& path, int rows, int width)
{
    std::ofstream out(path);
    out << "CLUSTAL O(1.2.4) multiple sequence alignment\n\n\n";
    const std::string block(60, 'A');
    for (int from = 0; from < width; from += 60) {
        for (int r = 0; r < rows; ++r)
            out << "seq" << r << std::string(12 - std::to_string(r).size(), ' ') << block << '\n';
        out << std::string(15, ' ') << std::string(60, '*') << "\n\n";
    }
}

// A GCG/MSF file of rows x width letters, blocks of 50 in groups of 10.
void WriteMsf(const std::string& path, int rows, int width)
{
    std::ofstream out(path);
    out << "!!AA_MULTIPLE_ALIGNMENT 1.0\n\n big.msf  MSF: " << width
        << "  Type: P  Check: 0 ..\n\n";
    for (int r = 0; r < rows; ++r)
        out << " Name: seq" << r << "  Len: " << width << "  Check: 0  Weight: 1.00\n";
    out << "\n//\n\n";
    const std::string group(10, 'K');
    for (int from = 0; from < width; from += 50) {
        for (int r = 0; r < rows; ++r)
            out << "seq" << r << std::string(12 - std::to_string(r).size(), ' ') << group << ' '
                << group << ' ' << group << ' ' << group << ' ' << group << '\n';
        out << '\n';
    }
}

// A Stockholm file of rows x width letters, one line per row, as Pfam writes it.
void WriteStockholm(const std::string& path, int rows, int width)
{
    std::ofstream out(path);
    out << "# STOCKHOLM 1.0\n#=GF ID big\n";
    for (int r = 0; r < rows; ++r)
        out << "seq" << r << std::string(12 - std::to_string(r).size(), ' ')
            << std::string(width, 'L') << '\n';
    out << "//\n";
}

// Child exit codes naming the broken promise.
enum : int {
    Kept = 0,
    Opened = 1,
    NoMemoryMessage = 2,
    ReaderStopped = 3,
    HostRanOut = 4,
    ReaderLost = 5,
    DocumentChanged = 6
};

struct Case {
    const char* what;
    const char* library;
    const char* pattern;
    void (*write)(const std::string&, int, int);
    bool add;  // through Add into a document instead of Open
};

TEST(ReaderMemory, AddressSpaceLimitShowsTheMemoryMessageAndKeepsTheReader)
{
#if defined(QVR_UNDER_ASAN)
    GTEST_SKIP() << "AddressSpaceSanitizer ends the process when memory runs out";
#endif
    const Case cases[] = {
        {"CLUSTAL, open", "rdaln.so", "*.aln", WriteClustal, false},
        {"CLUSTAL, add", "rdaln.so", "*.aln", WriteClustal, true},
        {"GCG/MSF, open", "rdmsf.so", "*.msf", WriteMsf, false},
        {"Stockholm, add", "rdstk.so", "*.sto", WriteStockholm, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScratchDir dir("readermemory");
        HostSetup h(dir, std::string("[OpenSequences]\nT=") + c.library + "," + c.pattern + "\n");
        const std::string ext = std::string(c.pattern).substr(1);
        const std::string big = dir.File("big" + ext), small = dir.File("small" + ext);
        c.write(big, 2000, 24000);
        c.write(small, 2, 60);
        const qvr::ChildResult r = RunInChild([&] {
            auto doc = MakeDoc({"MKVLA", "MKILA"});
            const auto before = Letters(*doc);
            rlimit saved{};
            ::getrlimit(RLIMIT_AS, &saved);
            rlimit tight = saved;
            tight.rlim_cur = static_cast<rlim_t>(AddressSpaceBytes() + (48L << 20));
            ::setrlimit(RLIMIT_AS, &tight);
            bool opened = false;
            try {
                if (c.add)
                    opened = qv::AddFromFile(h.env, big, *doc, qv::OpenAll) == 1;
                else
                    opened = qv::OpenDocument(h.env, big, qv::OpenAll).doc != nullptr;
            } catch (const std::bad_alloc&) {
                ::setrlimit(RLIMIT_AS, &saved);
                return int(HostRanOut);
            }
            ::setrlimit(RLIMIT_AS, &saved);
            if (opened)
                return int(Opened);
            for (int id : h.sink.ids)
                if (id == qv::MsgPluginCrashed)
                    return int(ReaderStopped);
            if (h.sink.texts.empty() || h.sink.texts.back() != qv::kNoFreeMemoryText)
                return int(NoMemoryMessage);
            if (Letters(*doc) != before)
                return int(DocumentChanged);
            // The reader is still in use.
            if (qv::OpenDocument(h.env, small, qv::OpenAll).doc == nullptr)
                return int(ReaderLost);
            return int(Kept);
        });
        EXPECT_TRUE(r.exited) << "child ended by signal " << r.code;
        EXPECT_EQ(r.code, Kept);
    }
}

// Every plug-in and companion the program ships answers the host's question about caught
// faults, so that memory running out in any of them is told as such.
TEST(ReaderMemory, EveryShippedPluginHasTheBarrier)
{
    std::vector<std::string> plugins = qvtest::ReaderNames();
    for (const std::string& writer : qvtest::WriterNames())
        plugins.push_back(writer);
    for (const char* other : {"simscore", "regexp", "clustalv", "filterui", "clioutput"})
        plugins.push_back(other);
    for (const std::string& name : plugins) {
        SCOPED_TRACE(name);
        qv::PluginLibrary lib;
        ASSERT_TRUE(lib.Load(Plugin(name), "")) << qv::PluginLibrary::Error();
        EXPECT_NE(lib.Entry(QV_ENTRY_TAKE_FAULT), nullptr);
        EXPECT_EQ(lib.TakeFault(), QV_ENTRY_FAULT_NONE);
    }
}

}  // namespace
