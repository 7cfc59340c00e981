// Large alignments, whose blocks are assembled in several groups, give each block exactly as
// a save of that block's positions alone gives it.
#include "built_plugins.h"
#include "writer_plugin.h"

#include <gtest/gtest.h>

#include <fstream>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using qvtest::Seq;

struct LargeCase {
    const char* library;
    std::size_t blockWidth;  // 0: the layout has no blocks that stand on their own
    std::string before;      // the text in front of the first block
    bool buffersBlocks;      // needs its block buffers: without memory the save must fail
};

// Rows of varied length with gaps and both cases, so blocks hold ended rows and every mark.
std::vector<Seq> LargeAlignment()
{
    const std::size_t rows = 3000;
    const std::size_t length = 6000;
    const std::string alphabet = "ACDEFGHIKLMNPQRSTVWY-acdefB";
    std::vector<Seq> seqs;
    unsigned seed = 99;
    std::string base(length, 'A');
    for (auto& c : base) {
        seed = seed * 1103515245u + 12345u;
        c = alphabet[(seed >> 16) % 20];
    }
    for (std::size_t r = 0; r < rows; ++r) {
        std::string s = base;
        // Rows agree in long stretches so "*" and "." columns occur.
        for (std::size_t i = 0; i < s.size(); ++i) {
            seed = seed * 1103515245u + 12345u;
            if ((i / 500) % 2 == 1 && (seed >> 16) % 100 < 3)
                s[i] = alphabet[(seed >> 8) % alphabet.size()];
        }
        seed = seed * 1103515245u + 12345u;
        if (r % 7 == 3)
            s.resize(length - (seed >> 16) % 3000);
        seqs.push_back({"row" + std::to_string(r) + "_of_a_long_name", s});
    }
    return seqs;
}

// The blocks of a file: everything after the header text `before`.
std::string AfterHeader(const std::string& text, const std::string& before)
{
    const auto at = text.find(before);
    return at == std::string::npos ? std::string() : text.substr(at + before.size());
}

const LargeCase kLarge[] = {
    {"wrmsf", 50, "\n//\n\n\n", true},
    {"wraln", 60, "CLUSTAL V multiple sequence alignment\n\n\n", true},
    {"wrssq", 0, "", false},  // each row whole
    {"wrstk", 0, "", false},  // each row whole on one line
    {"wrphy", 0, "", true},   // later blocks carry no names, unlike a save of their positions
    {"wrnex", 0, "", false},  // blocks inside one MATRIX command
};

class LargeAlignments : public qvtest::PerPluginTest<kLarge> {};

TEST_P(LargeAlignments, BlocksMatchSmallSaves)
{
    const auto& c = Data();
    if (c.blockWidth == 0)
        GTEST_SKIP() << c.library << " writes no blocks a save of their positions would give";
    qvtest::WriterPlugin plugin(c.library);
    ASSERT_TRUE(plugin.Loaded()) << plugin.Error();
    const auto seqs = LargeAlignment();
    qvtest::TempDir dir;
    ASSERT_EQ(plugin.Save(dir.File("large"), seqs), 1);
    const std::string blocks = AfterHeader(qvtest::ReadFile(dir.File("large")), c.before);
    ASSERT_GT(blocks.size(), std::size_t(20) << 20) << "the file must span several groups";

    std::size_t longest = 0;
    for (const auto& s : seqs)
        longest = std::max(longest, s.letters.size());
    std::size_t offset = 0;
    for (std::size_t start = 0; start < longest; start += c.blockWidth) {
        std::vector<Seq> slice;
        for (const auto& s : seqs)
            slice.push_back({s.name, start < s.letters.size()
                                         ? s.letters.substr(start, c.blockWidth)
                                         : std::string()});
        ASSERT_EQ(plugin.Save(dir.File("slice"), slice), 1);
        const std::string one = AfterHeader(qvtest::ReadFile(dir.File("slice")), c.before);
        ASSERT_FALSE(one.empty());
        ASSERT_EQ(blocks.compare(offset, one.size(), one), 0) << "block at " << start;
        offset += one.size();
    }
    EXPECT_EQ(offset, blocks.size());
}

// Without memory for its buffers a save fails cleanly: result 0, the old file kept, nothing
// thrown through the C entry. A writer that streams its rows may instead finish the save in
// the little memory left; then the whole file must be there. The address-space limit is set in a fresh child process (the
// threadsafe death-test style runs this test alone in a new process), so that memory freed by
// earlier tests in this program cannot serve the save under the limit.
TEST_P(LargeAlignments, OutOfMemoryFailsTheSave)
{
#ifdef __SANITIZE_ADDRESS__
    // AddressSanitizer's own allocator stops the process when memory runs out, by design.
    GTEST_SKIP() << "an address-space limit cannot be tested under AddressSanitizer";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto& c = Data();
    qvtest::WriterPlugin plugin(c.library);
    ASSERT_TRUE(plugin.Loaded()) << plugin.Error();
    const auto seqs = LargeAlignment();
    qvtest::HostLists lists(seqs);
    qvtest::TempDir dir;
    const std::string target = dir.File("kept");
    qvtest::WriteFile(target, "old");

    // Exit status 10 + the save's result; 50 when the old file was touched by a failed save or
    // a successful one left no whole file.
    auto saveWithoutMemory = [&] {
        // Room for a few small allocations, not for the block buffers.
        long vmKb = 0;
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmSize:", 0) == 0)
                vmKb = std::stol(line.substr(7));
        const rlim_t bytes = static_cast<rlim_t>(vmKb + 2048) * 1024;
        const rlimit limit{bytes, bytes};
        setrlimit(RLIMIT_AS, &limit);
        const int result = plugin.save(nullptr, target.c_str(), lists.letters, lists.names);
        // Only the file's end is read: the whole of it would not fit in the limit.
        std::ifstream file(target, std::ios::binary | std::ios::ate);
        const std::streamoff size = file.tellg();
        std::string tail(static_cast<std::size_t>(std::min<std::streamoff>(size, 65536)), '\0');
        file.seekg(size - static_cast<std::streamoff>(tail.size()));
        file.read(tail.data(), static_cast<std::streamsize>(tail.size()));
        const bool oneFile = dir.Entries() == std::vector<std::string>{"kept"};
        const bool kept = tail == "old" && oneFile;
        const bool whole = result == 1 && oneFile && size > (std::streamoff(10) << 20) &&
                           tail.find(seqs.back().name) != std::string::npos;
        std::fflush(stderr);
        _exit(result == 0 && kept ? 10 : whole ? 11 : 50);
    };
    if (c.buffersBlocks) {
        EXPECT_EXIT(saveWithoutMemory(), ::testing::ExitedWithCode(10), "Error writing file");
    } else {
        EXPECT_EXIT(
            saveWithoutMemory(),
            [](int st) {
                return WIFEXITED(st) && (WEXITSTATUS(st) == 10 || WEXITSTATUS(st) == 11);
            },
            "");
    }
    EXPECT_EQ(qvtest::ReadFile(target), "old");
}

INSTANTIATE_TEST_SUITE_P(Writers, LargeAlignments, ::testing::ValuesIn(qvtest::WriterNames()),
                         qvtest::LibraryParamName);

TEST(LargeTable, HasARowForEachBuiltWriter)
{
    qvtest::ExpectRowForEach(qvtest::kBuiltWriters, kLarge, "the large cases");
}

}  // namespace
