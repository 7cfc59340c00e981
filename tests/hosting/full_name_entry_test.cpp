// The whole-name entry of every real import filter, called as the host calls it: the same
// names as the older entry where those fit in 80 characters, the whole name where they do not,
// numbers brought into range alike, and nothing once the import is finished.
#include "built_plugins.h"
#include "host_fixture.h"
#include "import_filter.h"
#include "plugin_library.h"

namespace {

using namespace qvt;

TEST(FullNameEntry, EveryFilterGivesWholeNamesBesideTheOldEntry)
{
    const ScratchDir dir("fullname");
    const std::string longName = "sp|Q9XYZ1|" + std::string(150, 'q');
    WriteFile(dir.File("long.fa"), ">" + longName + "\nMKVLAAG\n>short\nMKILAAG\n");
    WriteFile(dir.File("long.pir"),
              ">P1;" + longName + "\ntitle\nMKVLAAG*\n>P1;short\nt\nMKILAAG*\n");
    const struct {
        const char* library;
        std::string file;
        bool longFirst;  // the first entry's name is the long one
    } cases[] = {
        {"rdssq", dir.File("long.fa"), true},
        {"rdnbrf", dir.File("long.pir"), true},
        {"rdaln", std::string(QV_TEST_DATA) + "/filters/opuntia.aln", false},
        {"rdmsf", std::string(QV_TEST_DATA) + "/filters/w_prot.msf", false},
        {"rdsprot", std::string(QV_TEST_DATA) + "/filters/uniprot_three.swiss", false},
        {"rdsemi", std::string(QV_TEST_DATA) + "/filters/vif_mase.ig", false},
        {"rdstk", std::string(QV_TEST_DATA) + "/filters/PF00032_seed.sth", false},
        {"rdphy", std::string(QV_TEST_DATA) + "/filters/globins-all.phy", false},
        {"rdnex", std::string(QV_TEST_DATA) + "/filters/protalign.nxs", false},
    };
    qvtest::ExpectRowForEach(qvtest::kBuiltReaders, cases, "the full-name cases");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.library);
        qv::PluginLibrary lib;
        ASSERT_TRUE(lib.Load(Plugin(c.library), BinDir()));
        auto init = lib.EntryAs<QvInitGetSeqFn>("InitGetSeq");
        auto count = lib.EntryAs<QvGetSeqNumSeqsFn>("GetSeqNumSeqs");
        auto name = lib.EntryAs<QvGetSeqNameByNumFn>("GetSeqNameByNum");
        auto full = lib.EntryAs<QvGetSeqFullNameByNumFn>("GetSeqFullNameByNum");
        auto finish = lib.EntryAs<QvFinishGetSeqFn>("FinishGetSeq");
        ASSERT_TRUE(init && count && name && full && finish);
        ASSERT_EQ(init(c.file.c_str(), nullptr, QV_GETSEQ_ALL), 1);
        const int n = count();
        ASSERT_GT(n, 1);
        for (int i = 0; i <= n + 1; ++i) {  // 0 and n + 1 are brought into range
            const std::string whole = full(i), cut = name(i);
            EXPECT_FALSE(whole.empty()) << i;
            EXPECT_EQ(cut, whole.substr(0, 80)) << i;
        }
        if (c.longFirst) {
            EXPECT_EQ(std::string(full(1)), longName);
            EXPECT_EQ(std::string(name(1)).size(), 80u);
        }
        EXPECT_EQ(std::string(full(0)), std::string(full(1)));
        EXPECT_EQ(std::string(full(n + 1)), std::string(full(n)));
        finish();
        EXPECT_STREQ(full(1), "");
    }
}

}  // namespace
