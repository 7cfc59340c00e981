// The import entries every filter library shares: fixed texts, numbering of the chosen
// sequences, answers when nothing is open, messages without a GUI, and the SWISS-PROT
// annotation exports. Runs without a GUI application.
#include "built_plugins.h"
#include "filter_lib.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qvtest::FilterLib;

struct LibTexts {
    const char* library;
    const char* iniEntry;
    const char* defExt;
    std::string noNameFile;  // a file whose entry has no name
    const char* noNameText;  // what the library says about it
};

const std::vector<LibTexts> kLibs = {
    {"rdsprot", "SWISS-PROT(EMBL) files", "ref", "ID   \nSQ   SEQUENCE 2 AA;\n     MK\n//\n",
     "SWISS-PROT: Not valid SWISS-PROT file.\n No name provided."},
    {"rdsemi", "Intelligenetics files", "ig", "Intelligenetics\n; ID   \nname\nMK1\n",
     "Intelligenetics: Not valid Intelligenetics file.\n No name provided."},
    {"rdmsf", "GCG/MSF files", "msf", "x\n MSF: 2 ..\n//\nmy seq          AB\n                CD\n",
     "GCG: Not valid GCG file.\n No name provided."},
    {"rdnbrf", "NBRF/PIR files", "pir", ">P1;A\nd\nMK*\n> \nd\nMK*\n",
     "NBRF/PIR: Not valid NBRF/PIR file.\n No name provided."},
    {"rdssq", "PEARSON files", "ssq", ">\nMK\n",
     "PEARSON: Not valid PEARSON file.\n No name provided."},
    {"rdaln", "ClustalV files", "aln", "CLUSTAL\n\n" + std::string(15, ' ') + "x MK\n", nullptr},
    // A Stockholm line always opens with its name: a file without rows says nothing.
    {"rdstk", "Stockholm files", "sto", "# STOCKHOLM 1.0\n#=GS x DE no rows\n//\n", nullptr},
    {"rdphy", "PHYLIP files", "phy", " 1 2\n          MK\n",
     "PHYLIP: Not valid PHYLIP file.\n No name provided."},
    {"rdnex", "NEXUS files", "nex",
     "#NEXUS\nbegin data;\ndimensions nchar=2;\nmatrix\n'' MK\n;\nend;\n",
     "NEXUS: Not valid NEXUS file.\n No name provided."},
};

class EveryLibrary : public qvtest::PerPluginTest<kLibs> {};

TEST_P(EveryLibrary, FixedTextsAndConstantEntries)
{
    FilterLib lib(Data().library);
    EXPECT_STREQ(lib.GetIniEntry(), Data().iniEntry);
    EXPECT_STREQ(lib.GetDefExt(), Data().defExt);
    // The shipped settings offer the filter under its own entry and extension.
    const qvtest::BuiltPlugin* shipped = qvtest::FindBuilt(Data().library);
    ASSERT_NE(shipped, nullptr);
    EXPECT_STREQ(shipped->iniEntry, Data().iniEntry);
    EXPECT_STREQ(shipped->extension, Data().defExt);
    EXPECT_EQ(lib.IsValidGetSeqDLL(), 1);
    EXPECT_EQ(lib.GetAct(1), 0.0);
    EXPECT_EQ(lib.GetGroup(1), 1);
    // Only the SWISS-PROT filter has the annotation entries; no framework internals leak out.
    const bool swiss = std::string(Data().library) == "rdsprot";
    EXPECT_EQ(lib.Symbol("SPECIALREADFIRSTLINE") != nullptr, swiss);
    EXPECT_EQ(lib.Symbol("SPECIALREADNEXTLINE") != nullptr, swiss);
    EXPECT_EQ(lib.Symbol("QvMessageBox"), nullptr);
    EXPECT_EQ(lib.Symbol("_ZN2qv6reader16ThisReaderFormatEv"), nullptr);
}

TEST_P(EveryLibrary, MissingFileAndClosedQueries)
{
    FilterLib lib(Data().library);
    const char* missing = "/nonexistent/dir/file.seq";
    EXPECT_EQ(lib.IsValidFile(missing, nullptr), 0);
    EXPECT_EQ(lib.InitGetSeq(missing, nullptr, 2), 0);
    EXPECT_EQ(lib.FinishGetSeq(), 1);
    EXPECT_EQ(lib.GetSeqNumSeqs(), 0);
    EXPECT_EQ(lib.GetSeqMaxLength(), 0);
    EXPECT_STREQ(lib.GetSeqNameByNum(1), "");
    char buf[8] = "junk";
    EXPECT_EQ(lib.GetSeqByNum(1, buf), 0);
    EXPECT_STREQ(buf, "");
}

// Without a GUI application the list dialog cannot be created: the file is closed and -1
// returned; the no-name message goes to standard error with the format's caption.
TEST_P(EveryLibrary, NoDialogWithoutGuiAndNoNameMessage)
{
    const LibTexts& t = Data();
    FilterLib lib(t.library);
    const std::string path =
        qvtest::WriteTemp(std::string(t.library) + "_noname.txt", t.noNameFile);
    ASSERT_EQ(lib.IsValidFile(path.c_str(), nullptr), 1);
    EXPECT_EQ(lib.InitGetSeq(path.c_str(), nullptr, 0), -1);
    EXPECT_EQ(lib.GetSeqNumSeqs(), 0);
    lib.FinishGetSeq();

    testing::internal::CaptureStderr();
    const int init = lib.InitGetSeq(path.c_str(), nullptr, 2);
    const std::string err = testing::internal::GetCapturedStderr();
    lib.FinishGetSeq();
    EXPECT_EQ(init, 0);
    if (t.noNameText) {
        EXPECT_NE(err.find(t.noNameText), std::string::npos) << err;
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, EveryLibrary, ::testing::ValuesIn(qvtest::ReaderNames()),
                         qvtest::LibraryParamName);

TEST(EveryLibraryTable, HasARowForEachBuiltReader)
{
    qvtest::ExpectRowForEach(qvtest::kBuiltReaders, kLibs, "the library texts");
}

// Sequence numbers are positions in the chosen list, brought into range.
TEST(ChosenNumbering, OutOfRangeNumbersAreClamped)
{
    FilterLib lib("rdssq");
    const std::string path = qvtest::WriteTemp("three.fa", ">A\nMK\n>B\nVLW\n>C\nC\n");
    ASSERT_EQ(lib.InitGetSeq(path.c_str(), nullptr, 2), 1);
    ASSERT_EQ(lib.GetSeqNumSeqs(), 3);
    ASSERT_EQ(lib.GetSeqMaxLength(), 3);
    struct {
        int num;
        const char* name;
        const char* letters;
    } cases[] = {
        {0, "A", "MK"},  {-7, "A", "MK"}, {1, "A", "MK"},
        {2, "B", "VLW"}, {3, "C", "C"},   {99, "C", "C"},
    };
    for (const auto& c : cases) {
        char buf[4];
        EXPECT_EQ(lib.GetSeqByNum(c.num, buf), 1) << c.num;
        EXPECT_STREQ(buf, c.letters) << c.num;
        EXPECT_STREQ(lib.GetSeqNameByNum(c.num), c.name) << c.num;
    }
    // Entries can be asked for again and in any order.
    char buf[4];
    EXPECT_EQ(lib.GetSeqByNum(1, buf), 1);
    EXPECT_STREQ(buf, "MK");
    lib.FinishGetSeq();
    EXPECT_EQ(lib.GetSeqNumSeqs(), 0);
}

// The host sizes its buffer from GetSeqMaxLength; a file grown since then never overruns it.
TEST(ChosenNumbering, LettersNeverExceedTheReportedBound)
{
    FilterLib lib("rdssq");
    const std::string path = qvtest::WriteTemp("grow.fa", ">A\nMK\n");
    ASSERT_EQ(lib.InitGetSeq(path.c_str(), nullptr, 2), 1);
    ASSERT_EQ(lib.GetSeqMaxLength(), 2);
    qvtest::WriteTemp("grow.fa", ">A\nMKVLLAGGWW\n");
    char buf[3 + 16] = {};
    std::fill(buf, buf + sizeof buf, '#');
    lib.GetSeqByNum(1, buf);
    EXPECT_EQ(std::string(buf), "MK");
    EXPECT_EQ(buf[3], '#');
    lib.FinishGetSeq();
}

using SpecialFirst = const char* (*)(const char*, const char*, const char*);
using SpecialNext = const char* (*)(const char*, const char*);

TEST(SwissProtAnnotation, ReadsLinesOfNamedEntries)
{
    FilterLib lib("rdsprot");
    auto first = reinterpret_cast<SpecialFirst>(lib.Symbol("SPECIALREADFIRSTLINE"));
    auto next = reinterpret_cast<SpecialNext>(lib.Symbol("SPECIALREADNEXTLINE"));
    ASSERT_TRUE(first && next);
    EXPECT_EQ(first("CBBQ_PSEHY", "OS", nullptr), nullptr);  // nothing open yet

    const std::string path = std::string(QV_TEST_DATA) + "/filters/uniprot_three.swiss";
    ASSERT_EQ(lib.InitGetSeq(path.c_str(), nullptr, 2), 1);
    struct {
        const char* entry;
        const char* code;
        const char* sub;
        const char* want;
    } cases[] = {
        {"CBBQ_PSEHY", "OS", nullptr, "Pseudomonas hydrogenothermophila."},
        {"CBBQ_PSE", "DE", "RecName:", " Full=Protein CbbQ;"},
        {"CEF_BPT4", "KW", nullptr, "Virus reference strain."},
        {"CEF_BPT4", "ZZ", nullptr, nullptr},
        {"NO_SUCH", "OS", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        const char* got = first(c.entry, c.code, c.sub);
        if (!c.want) {
            EXPECT_EQ(got, nullptr) << c.entry << " " << c.code;
        } else {
            EXPECT_STREQ(got, c.want) << c.entry << " " << c.code;
        }
    }
    // The OC lines of one entry, one after the other, then the end of the entry.
    EXPECT_STREQ(first("CEF_BPT4", "OC", nullptr),
                 "Viruses; dsDNA viruses, no RNA stage; Caudovirales; Myoviridae;");
    EXPECT_STREQ(next("OC", nullptr), "T4-like viruses.");
    EXPECT_EQ(next("OC", nullptr), nullptr);
    EXPECT_EQ(next("OC", nullptr), nullptr);
    lib.FinishGetSeq();
}

}  // namespace
