// Loads the built clustalv.so without a GUI and aligns with the real aligner programs, then
// drives it into every failure through fake aligner scripts named in the settings.
#include "aligner_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdlib.h>
#include <string>
#include <vector>

using namespace qvtest;

namespace {

// Fake aligners read the Clustal Omega arguments they are given into $in and $out.
const char* kArgs =
    "for a; do last=$a; done\n"
    "while [ $# -gt 0 ]; do case \"$1\" in -i) in=$2;; -o) out=$2;; esac; shift; done\n";

class AlignerLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        align = LoadAligner();
        ASSERT_NE(align, nullptr);
    }
    DoClustalVVer2Fn align = nullptr;
};

// ---- real aligner programs ------------------------------------------------------------

class RealAligner : public ::testing::TestWithParam<const char*> {};

TEST_P(RealAligner, AlignsKeepingOrderLettersAndEmptyRows)
{
    const std::string program = GetParam();
    if (!ProgramOnPath(program))
        GTEST_SKIP() << program << " is not installed";
    DoClustalVVer2Fn align = LoadAligner();
    ASSERT_NE(align, nullptr);
    AlignerSandbox sandbox;
    sandbox.WriteSettings("Program=" + program);

    // The globins, one of them in lower case with a stop sign, an all-gap row between them
    // and an empty row at the end.
    std::vector<std::string> input = kGlobins;
    for (char& c : input[1])
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    input[1] += "*";
    input.insert(input.begin() + 2, "-------");
    input.push_back("");

    ExchangeList list(input);
    ASSERT_EQ(align(list.Data()), 1);
    ASSERT_TRUE(list.Terminated());
    const std::vector<std::string> out = list.Rows();
    ExpectAlignmentOf(input, out);
    const size_t width = out[0].size();
    EXPECT_GE(width, StripGaps(kGlobins[3]).size());
    EXPECT_EQ(out[2], std::string(width, '-'));
    EXPECT_EQ(out[5], std::string(width, '-'));
    // the two haemoglobins share the conserved tryptophan of helix A in one column
    EXPECT_EQ(out[3].find('W'), out[4].find('W'));
    EXPECT_TRUE(sandbox.TempIsEmpty());
}

// Coding fragments of horse, human and mouse beta globin, with gaps as an editor row holds them.
const std::vector<std::string> kGlobinDna = {
    "ATGGTGCTGTCTGCCGCCGACAAGACCAACGTCAAGGCCGCCTGGAGTAAGGTT",
    "ATGGTGCATCTGACTCCTGAGGAGAAGTCTGCCGTTACTGCCCTGTGGGGCAAGGTG",
    "atggtgcacctgactgatgctgagaagtctgctgtctcttgcctgtgggcaaaggtg",
    "ATGGTGCACTTG--ACTGATGCTGAGAAGGCTGCTGTCTCTGGCCTGTGGGGAAAGGTG",
};

TEST_P(RealAligner, NucleotidesAreAlignedAsNucleotides)
{
    const std::string program = GetParam();
    if (!ProgramOnPath(program))
        GTEST_SKIP() << program << " is not installed";
    DoClustalVVer2Fn align = LoadAligner();
    ASSERT_NE(align, nullptr);
    AlignerSandbox sandbox;
    // The real program, run through a script that notes its arguments first.
    const std::string record = sandbox.Path("args.txt");
    const std::string wrapper = sandbox.WriteScript(
        "wrapper", "for a; do echo \"$a\" >> '" + record + "'; done\nexec " + program + " \"$@\"");
    sandbox.WriteSettings("Program=" + program + "\nProgramPath=" + wrapper);
    ExchangeList list(kGlobinDna);
    ASSERT_EQ(align(list.Data()), 1);
    ExpectAlignmentOf(kGlobinDna, list.Rows());
    const std::string args = ReadAll(record);
    EXPECT_EQ(args.find("Protein"), std::string::npos) << args;
    EXPECT_EQ(args.find("--amino"), std::string::npos) << args;
    EXPECT_EQ(args.find("\nprotein\n"), std::string::npos) << args;
    if (program == "clustalo") {
        EXPECT_NE(args.find("--seqtype=DNA\n"), std::string::npos) << args;
    } else if (program == "mafft") {
        EXPECT_NE(args.find("--nuc\n"), std::string::npos) << args;
    } else if (program == "kalign") {
        EXPECT_NE(args.find("--type\ndna\n"), std::string::npos) << args;
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, RealAligner,
                         ::testing::Values("clustalo", "mafft", "muscle", "kalign"));

// ---- results that need no aligner -----------------------------------------------------

TEST_F(AlignerLibrary, FewerThanTwoResidueRowsNeedNoProgram)
{
    AlignerSandbox sandbox;
    // any attempt to run a program would fail and return -1
    sandbox.WriteSettings("ProgramPath=/nonexistent/aligner");
    const struct {
        std::vector<std::string> input;
        std::vector<std::string> expected;
    } cases[] = {
        {{"--AC-D", "---"}, {"ACD", "---"}},
        {{"A-C"}, {"AC"}},
        {{"-K-", "", "--"}, {"K", "-", "-"}},
        {{"---", "-"}, {"---", "---"}},
        {{"", ""}, {"", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input[0]);
        ExchangeList list(c.input);
        EXPECT_EQ(align(list.Data()), 1);
        EXPECT_EQ(list.Rows(), c.expected);
    }
}

TEST_F(AlignerLibrary, EmptyOrNullList)
{
    char* empty[] = {nullptr};
    EXPECT_EQ(align(empty), 0);
    EXPECT_EQ(empty[0], nullptr);
    EXPECT_EQ(align(nullptr), -1);
}

// ---- order and letters come from the input, not from the program ----------------------

TEST_F(AlignerLibrary, MapsReorderedRewrittenOutputBackToInput)
{
    AlignerSandbox sandbox;
    // Writes the records in reverse order, lower-cased, with two gap columns in front and
    // right-padded to a common width with "." (as some programs mark end gaps).
    const std::string fake = sandbox.WriteScript(
        "reversing-aligner",
        std::string(kArgs) +
            "exec /usr/bin/python3 -c '\n"
            "import sys\n"
            "recs=[r.split(\"\\n\",1) for r in open(sys.argv[1]).read().split(\">\")[1:]]\n"
            "recs=[(h,s.replace(\"\\n\",\"\")) for h,s in recs]\n"
            "w=max(len(s) for h,s in recs)+2\n"
            "o=open(sys.argv[2],\"w\")\n"
            "for h,s in reversed(recs): o.write(\">\"+h+\" some "
            "description\\n\"+(\"--\"+s.lower()).ljust(w,\".\")+\"\\n\")\n"
            "' \"$in\" \"$out\"");
    sandbox.WriteSettings("ProgramPath=" + fake);
    const std::vector<std::string> input = {"MKV-L", "---", "aG*u", "W"};
    ExchangeList list(input);
    ASSERT_EQ(align(list.Data()), 1);
    const std::vector<std::string> expected = {"--MKVL", "------", "--aG*u", "--W---"};
    EXPECT_EQ(list.Rows(), expected);
    EXPECT_TRUE(sandbox.TempIsEmpty());
}

// ---- settings: names are case-insensitive, each program gets its own command line -------

TEST_F(AlignerLibrary, CommandLineFollowsProgramSetting)
{
    const struct {
        const char* setting;
        std::vector<std::string> expectedArgs;  // "IN" and "OUT" stand for the temp files
    } cases[] = {
        {"",
         {"-i", "IN", "-o", "OUT", "--outfmt=fa", "--seqtype=Protein", "--output-order=input-order",
          "--force"}},
        {"program = CLUSTALO",
         {"-i", "IN", "-o", "OUT", "--outfmt=fa", "--seqtype=Protein", "--output-order=input-order",
          "--force"}},
        {"PROGRAM=mafft", {"--auto", "--amino", "--quiet", "IN"}},
        {"Program=Muscle", {"-align", "IN", "-output", "OUT"}},
        {"Program=kalign", {"-i", "IN", "-o", "OUT", "--format", "fasta", "--type", "protein"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        AlignerSandbox sandbox;
        const std::string record = sandbox.Path("args.txt");
        const std::string fake = sandbox.WriteScript("recorder", "for a; do echo \"$a\" >> '" +
                                                                     record + "'; done\nexit 3");
        // section and key spelled in other cases than the library asks for
        std::ofstream(sandbox.Path("quiravo.ini"))
            << "; aligner\n[multalign]\n"
            << c.setting << "\n  programpath = " << fake << "\n";
        ExchangeList list(kGlobins);
        EXPECT_EQ(align(list.Data()), -1);
        std::istringstream recorded(ReadAll(record));
        std::vector<std::string> args;
        for (std::string line; std::getline(recorded, line);) {
            if (line.find("/input.fa") != std::string::npos)
                line = "IN";
            else if (line.find("/aligned.fa") != std::string::npos)
                line = "OUT";
            args.push_back(line);
        }
        EXPECT_EQ(args, c.expectedArgs);
    }
}

TEST_F(AlignerLibrary, SequenceTypeFollowsTheLetters)
{
    const std::vector<std::string> rna = {"GGCUAGCUAGCUAAGGCU", "GGCUAG--AGCUAAGGCU"};
    const std::vector<std::string> ambiguous = {"ACGTNNRYACGTACGTACGTAC", "ACGTACGT-ACGTACGTACGTA"};
    // Alanine, cysteine, glycine and threonine rich, but with a leucine: a protein.
    const std::vector<std::string> gcRichProtein = {"GATTACAGCGCL", "GATTACAGCGCA"};
    // Mostly ambiguity codes: too few plain bases to call it nucleotides.
    const std::vector<std::string> fewBases = {"ARNDBHKMVSWY", "ARNDBHKMVSWY"};
    const struct {
        const char* what;
        std::vector<std::string> rows;
        const char* clustalo;
        const char* mafft;
        const char* kalign;
    } cases[] = {
        {"protein", kGlobins, "--seqtype=Protein", "--amino", "protein"},
        {"DNA with gaps and lower case", kGlobinDna, "--seqtype=DNA", "--nuc", "dna"},
        {"RNA", rna, "--seqtype=RNA", "--nuc", "rna"},
        {"DNA with ambiguity codes", ambiguous, "--seqtype=DNA", "--nuc", "dna"},
        {"protein of nucleotide-like letters", gcRichProtein, "--seqtype=Protein", "--amino",
         "protein"},
        {"ambiguity codes only", fewBases, "--seqtype=Protein", "--amino", "protein"},
    };
    for (const auto& c : cases) {
        for (const char* program : {"clustalo", "mafft", "kalign", "muscle"}) {
            SCOPED_TRACE(std::string(c.what) + ", " + program);
            AlignerSandbox sandbox;
            const std::string record = sandbox.Path("args.txt");
            const std::string fake = sandbox.WriteScript(
                "recorder", "for a; do echo \"$a\" >> '" + record + "'; done\nexit 3");
            sandbox.WriteSettings(std::string("Program=") + program + "\nProgramPath=" + fake);
            ExchangeList list(c.rows);
            EXPECT_EQ(align(list.Data()), -1);
            const std::string args = "\n" + ReadAll(record);
            const std::string p = program;
            if (p == "clustalo")
                EXPECT_NE(args.find(std::string("\n") + c.clustalo + "\n"), std::string::npos)
                    << args;
            else if (p == "mafft")
                EXPECT_NE(args.find(std::string("\n") + c.mafft + "\n"), std::string::npos) << args;
            else if (p == "kalign")
                EXPECT_NE(args.find(std::string("\n--type\n") + c.kalign + "\n"), std::string::npos)
                    << args;
            else  // MUSCLE judges the letters itself: -align IN -output OUT and nothing more
                EXPECT_EQ(std::count(args.begin(), args.end(), '\n'), 5) << args;
        }
    }
}

TEST(AlignerSettingsFile, WithoutEnvironmentReadsSettingsBesideTheLibrary)
{
    // The program directory holds both the library and quiravo.ini; a private copy of the
    // library in a scratch folder stands in for it.
    AlignerSandbox sandbox;
    unsetenv("QUIRAVO_SETTINGS");
    const std::string copy = sandbox.Path("clustalv.so");
    std::filesystem::copy_file(QV_BIN_DIR "/clustalv.so", copy);
    const std::string marker = sandbox.Path("ran.txt");
    const std::string fake = sandbox.WriteScript("fake", "echo ran > '" + marker + "'; exit 1");
    sandbox.WriteSettings("ProgramPath=" + fake);
    void* handle = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    auto align = reinterpret_cast<DoClustalVVer2Fn>(dlsym(handle, "DoClustalVVer2"));
    ASSERT_NE(align, nullptr);
    ExchangeList list(kGlobins);
    EXPECT_EQ(align(list.Data()), -1);
    EXPECT_EQ(ReadAll(marker), "ran\n");
    dlclose(handle);
}

// ---- failures leave the input unchanged ----------------------------------------------

TEST_F(AlignerLibrary, FailuresReturnMinusOneAndChangeNothing)
{
    const struct {
        const char* what;
        const char* settings;  // extra settings lines; FAKE stands for the script's path
        const char* script;    // body after the argument parsing; null: no script
    } cases[] = {
        {"exits 1", "ProgramPath=FAKE", "echo 'alignment failed' >&2; exit 1"},
        {"killed by a signal", "ProgramPath=FAKE", "kill -9 $$"},
        {"prints garbage", "ProgramPath=FAKE",
         "echo 'this is not an alignment' > \"$out\"; echo garbage"},
        {"garbage on standard output", "Program=mafft\nProgramPath=FAKE",
         "echo '%%% no alignment here'"},
        {"writes nothing", "ProgramPath=FAKE", "exit 0"},
        {"loses a residue", "ProgramPath=FAKE", "sed '2s/^.//' \"$in\" > \"$out\""},
        {"rows of different widths", "ProgramPath=FAKE", "cp \"$in\" \"$out\""},
        {"unknown sequence name", "ProgramPath=FAKE", "sed 's/^>s0/>s9/' \"$in\" > \"$out\""},
        {"a sequence twice", "ProgramPath=FAKE", "cat \"$in\" \"$in\" > \"$out\""},
        {"a sequence missing", "ProgramPath=FAKE", "head -n 2 \"$in\" > \"$out\""},
        {"digits in a row", "ProgramPath=FAKE", "sed '2s/^./7/' \"$in\" > \"$out\""},
        {"wider than a row may be", "ProgramPath=FAKE",
         "awk '/^>/ {print; next} {s=$0; while (length(s) < 40000) s=s \"-\"; print s}' "
         "\"$in\" > \"$out\""},
        {"output larger than any alignment of the rows", "ProgramPath=FAKE",
         "truncate -s 500M \"$out\""},
        {"too much on standard output", "Program=mafft\nProgramPath=FAKE",
         "head -c 3000000 /dev/zero | tr '\\0' A"},
        {"sleeps past the timeout", "TimeoutSeconds=1\nProgramPath=FAKE",
         "sleep 30 & echo $! > \"$(dirname \"$0\")/helper.pid\"; wait"},
        {"program missing", "ProgramPath=/nonexistent/clustalo", nullptr},
        {"program not executable", "ProgramPath=/etc/hostname", nullptr},
        {"unknown program name", "Program=tcoffee", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AlignerSandbox sandbox;
        std::string settings = c.settings;
        if (c.script) {
            const std::string fake =
                sandbox.WriteScript("fake-aligner", std::string(kArgs) + c.script);
            settings.replace(settings.find("FAKE"), 4, fake);
        }
        sandbox.WriteSettings(settings);
        ExchangeList list(kGlobins);
        char** before = list.Data();
        std::vector<char*> pointers(before, before + kGlobins.size());
        EXPECT_EQ(align(list.Data()), -1);
        EXPECT_EQ(list.Rows(), kGlobins);
        EXPECT_TRUE(std::equal(pointers.begin(), pointers.end(), list.Data()));
        EXPECT_TRUE(sandbox.TempIsEmpty());
        // a helper the program started was killed with it: it ends (or only awaits its
        // reaper) soon after the call returns
        const std::string pidText = ReadAll(sandbox.Path("helper.pid"));
        if (!pidText.empty()) {
            EXPECT_TRUE(ProcessEnds(std::stoi(pidText)));
        }
    }
}

}  // namespace
