// Files no reader was written for, offered to every import filter: empty, one very long
// line, binary bytes, and a 2 GB sparse file. The file test and the import without a dialog
// must return (accepting or not) without crashing and without reading the file into memory.
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

#include "built_plugins.h"
#include "child_process.h"
#include "host_fixture.h"
#include "import_filter.h"
#include "plugin_library.h"

namespace {

using namespace qvt;

// Every reader the build makes, as file names.
std::vector<std::string> Readers()
{
    std::vector<std::string> files;
    for (const std::string& name : qvtest::ReaderNames())
        files.push_back(name + ".so");
    return files;
}

// Creates a file of `size` bytes: `head` followed by a hole that reads as NULs.
void MakeSparse(const std::string& path, const std::string& head, off_t size)
{
    WriteFile(path, head);
    ASSERT_EQ(::truncate(path.c_str(), size), 0);
}

// Runs the file test and the import of every entry on path; 0 when the reader's answers
// were consistent (nothing accepted, or entries that can all be read).
int ReadAll(const qv::PluginLibrary& lib, const std::string& path)
{
    const auto isValid = lib.EntryAs<QvIsValidFileFn>("IsValidFile");
    const auto init = lib.EntryAs<QvInitGetSeqFn>("InitGetSeq");
    const auto count = lib.EntryAs<QvGetSeqNumSeqsFn>("GetSeqNumSeqs");
    const auto maxLength = lib.EntryAs<QvGetSeqMaxLengthFn>("GetSeqMaxLength");
    const auto byNum = lib.EntryAs<QvGetSeqByNumFn>("GetSeqByNum");
    const auto finish = lib.EntryAs<QvFinishGetSeqFn>("FinishGetSeq");
    if (!(isValid && init && count && maxLength && byNum && finish))
        return 10;
    isValid(path.c_str(), nullptr);
    int bad = 0;
    if (init(path.c_str(), nullptr, QV_GETSEQ_ALL) == 1) {
        const long len = maxLength();
        if (len < 0 || count() < 0)
            bad = 11;
        // Entries are read only when they are few and short enough to be a real import.
        else if (len <= 1 << 20 && count() <= 1000) {
            std::vector<char> buffer(static_cast<size_t>(len) + 1);
            for (int n = 1; n <= count() && !bad; ++n)
                if (byNum(n, buffer.data()) == 1 && std::strlen(buffer.data()) > size_t(len))
                    bad = 12;
        }
    }
    finish();
    return bad;
}

struct HostileCase {
    const char* what;
    std::string head;
    off_t size;  // total size; bytes past the head are a hole of NULs
};

TEST(HostileFiles, EveryReaderReturnsWithoutCrashing)
{
    const std::string longLine(4 << 20, 'A');
    const HostileCase cases[] = {
        {"empty", "", 0},
        {"one long line", longLine, static_cast<off_t>(longLine.size())},
        {"one long header line", ">" + longLine, static_cast<off_t>(longLine.size() + 1)},
        {"NUL bytes", "", 4096},
        {"binary bytes",
         std::string("\x7f"
                     "ELF\x02\x01\x01\0\0\0\0\0\r\n\xff\xfe",
                     17),
         17},
        {"a header and then NULs", ">sp|P1|X\nACDE", 1 << 20},
        {"a PHYLIP header promising a vast matrix", " 16000000 2000000000\nA         MK\n", 34},
        {"a NEXUS comment never closed", "#NEXUS\nbegin data; [" + longLine,
         static_cast<off_t>(longLine.size() + 20)},
    };
    const ScratchDir dir("hostile");
    for (const std::string& reader : Readers()) {
        qv::PluginLibrary lib;
        ASSERT_TRUE(lib.Load(reader, BinDir())) << reader;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(reader) + ": " + c.what);
            const std::string path = dir.File("hostile.dat");
            MakeSparse(path, c.head, c.size);
            EXPECT_EQ(ReadAll(lib, path), 0);
        }
    }
}

TEST(HostileFiles, TwoGigabyteFileIsNotReadIntoMemory)
{
    // Each reader runs in its own child so its peak memory can be measured.
    const off_t twoGb = off_t(2) << 30;
    const long memoryBoundKb = 512 * 1024;
    const struct {
        const char* what;
        std::string head;
    } cases[] = {
        {"all NULs", ""},
        {"a sequence header, then NULs", ">a\nACDEFGHIKL\n"},
    };
    const ScratchDir dir("twogb");
    for (const auto& c : cases) {
        const std::string path = dir.File("huge.dat");
        MakeSparse(path, c.head, twoGb);
        for (const std::string& reader : Readers()) {
            SCOPED_TRACE(std::string(reader) + ": " + c.what);
            const qvr::ChildResult r = qvr::RunInChild([&] {
                qv::PluginLibrary lib;
                if (!lib.Load(reader, BinDir()))
                    return 20;
                return ReadAll(lib, path);
            });
            EXPECT_TRUE(r.exited) << "ended by signal " << r.code;
            EXPECT_EQ(r.code, 0);
            EXPECT_LT(r.maxRssKb, memoryBoundKb);
        }
        std::filesystem::remove(path);
    }
}

}  // namespace
