// The export filter libraries answer the host's questions and export exactly their entries.
#include "built_plugins.h"
#include "writer_plugin.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

namespace {

struct LibraryCase {
    const char* library;
    const char* iniEntry;
    const char* defExt;
    bool saveEx;  // also exports the save with options
};

const LibraryCase kLibraries[] = {
    {"wrmsf", "GCG/MSF files", "msf", true}, {"wraln", "ClustalV files", "aln", true},
    {"wrssq", "PEARSON files", "ssq", true}, {"wrstk", "Stockholm files", "sto", true},
    {"wrphy", "PHYLIP files", "phy", true},  {"wrnex", "NEXUS files", "nex", true},
};

class Entries : public qvtest::PerPluginTest<kLibraries> {};

TEST_P(Entries, DescribeTheFilter)
{
    const auto& c = Data();
    qvtest::WriterPlugin plugin(c.library);
    ASSERT_TRUE(plugin.Loaded()) << plugin.Error();
    ASSERT_NE(plugin.getIniEntry, nullptr);
    ASSERT_NE(plugin.getDefExt, nullptr);
    ASSERT_NE(plugin.isValid, nullptr);
    ASSERT_NE(plugin.save, nullptr);
    EXPECT_STREQ(plugin.getIniEntry(), c.iniEntry);
    EXPECT_STREQ(plugin.getDefExt(), c.defExt);
    // The shipped settings offer the filter under its own entry and extension.
    const qvtest::BuiltPlugin* shipped = qvtest::FindBuilt(c.library);
    ASSERT_NE(shipped, nullptr);
    EXPECT_STREQ(shipped->iniEntry, c.iniEntry);
    EXPECT_STREQ(shipped->extension, c.defExt);
    EXPECT_EQ(plugin.isValid(), 1);
    // No import entries: the host must not mistake a writer for a reader.
    EXPECT_EQ(plugin.Entry("IsValidGetSeqDLL"), nullptr);
}

// The dynamic symbol table holds the four entries, the barrier's fault question, and nothing
// else of our code.
TEST_P(Entries, ExportExactlyTheEntrySet)
{
    const auto& c = Data();
    const std::string cmd =
        std::string("nm -D --defined-only ") + QV_BIN_DIR + "/" + c.library + ".so";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::set<std::string> functions;
    char line[512];
    while (std::fgets(line, sizeof line, p)) {
        char type = 0;
        char name[256] = {};
        if (std::sscanf(line, "%*s %c %255s", &type, name) == 2 && (type == 'T' || type == 'W'))
            functions.insert(name);
    }
    ASSERT_EQ(pclose(p), 0);
    std::set<std::string> expected = {"GetIniEntry", "GetDefExt", "IsValidSaveSeqDLL",
                                      "SaveSeqsToFile", "QvTakeEntryFault"};
    if (c.saveEx)
        expected.insert("SaveSeqsToFileEx");
    EXPECT_EQ(functions, expected);
}

INSTANTIATE_TEST_SUITE_P(Writers, Entries, ::testing::ValuesIn(qvtest::WriterNames()),
                         qvtest::LibraryParamName);

TEST(EntriesTable, HasARowForEachBuiltWriter)
{
    qvtest::ExpectRowForEach(qvtest::kBuiltWriters, kLibraries, "the entries table");
}

}  // namespace
