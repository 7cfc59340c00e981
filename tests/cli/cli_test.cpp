// quiravo-cli as a user runs it: listing, conversions between every pair of writable
// formats (read back by the core and by EMBOSS seqret), alignment, scoring, exit codes and
// the messages on standard error.
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "filter_entries.h"
#include "host_fixture.h"
#include "open_path.h"

namespace {

using namespace qvt;

struct CliRun {
    int code;
    std::string out;
    std::string err;
};

std::string Quote(const std::string& s)
{
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

CliRun Cli(const ScratchDir& dir, const std::vector<std::string>& args)
{
    std::string cmd = Quote(BinDir() + "quiravo-cli");
    for (const auto& a : args)
        cmd += " " + Quote(a);
    cmd += " >" + Quote(dir.File("stdout")) + " 2>" + Quote(dir.File("stderr"));
    const int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(dir.File("stdout")),
            ReadFile(dir.File("stderr"))};
}

std::string Sample()
{
    return BinDir() + "samples/globins.msf";
}

std::string Settings(const ScratchDir& dir, const std::string& text = ShippedSettings())
{
    WriteFile(dir.File("quiravo.ini"), text);
    return dir.File("quiravo.ini");
}

struct Seqs {
    std::vector<std::string> names, letters;
};

Seqs ReadBack(const std::string& path)
{
    const ScratchDir dir("readback");
    HostSetup h(dir, ShippedSettings());
    const qv::OpenResult r = qv::OpenDocument(h.env, path, qv::OpenAll);
    if (r.result != 1)
        return {};
    return {Names(*r.doc), Letters(*r.doc)};
}

std::string Normal(std::string s)
{
    for (char& c : s)
        c = c == '.' || c == '~' ? '-' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

TEST(Cli, FormatsListsTheTypesInSettingsOrder)
{
    const ScratchDir dir("formats");
    const CliRun r = Cli(dir, {"--settings", Settings(dir), "formats"});
    ASSERT_EQ(r.code, 0) << r.err;
    std::string expected = "import:\n";
    for (const auto& e : qv::DialogFileTypes(dir.File("quiravo.ini"), qv::OpenSection))
        expected += "  " + e.key + "\t" + e.library + "\t" + e.pattern + "\n";
    expected += "export:\n";
    for (const auto& e : qv::DialogFileTypes(dir.File("quiravo.ini"), qv::SaveSection))
        expected += "  " + e.key + "\t" + e.library + "\t" + e.pattern + "\n";
    EXPECT_EQ(r.out, expected);
    EXPECT_NE(r.out.find("PEARSON files\trdssq.so"), std::string::npos);
}

TEST(Cli, ConvertsBetweenEveryPairOfWritableFormats)
{
    const ScratchDir dir("pairs");
    const std::string settings = Settings(dir);
    const Seqs original = ReadBack(Sample());
    ASSERT_EQ(original.names.size(), 45u);
    const std::vector<std::string> exts = {"msf", "aln", "ssq"};
    for (const auto& a : exts) {
        const std::string first = dir.File("first." + a);
        ASSERT_EQ(Cli(dir, {"--settings", settings, "convert", Sample(), first}).code, 0) << a;
        for (const auto& b : exts) {
            const std::string second = dir.File(a + "_to." + b);
            const CliRun r = Cli(dir, {"--settings", settings, "convert", first, second});
            ASSERT_EQ(r.code, 0) << a << " -> " << b << ": " << r.err;
            EXPECT_TRUE(r.err.empty()) << a << " -> " << b;
            const Seqs back = ReadBack(second);
            EXPECT_EQ(back.names, original.names) << a << " -> " << b;
            ASSERT_EQ(back.letters.size(), original.letters.size()) << a << " -> " << b;
            for (size_t i = 0; i < back.letters.size(); ++i)
                EXPECT_EQ(Normal(back.letters[i]), Normal(original.letters[i]))
                    << a << " -> " << b << " row " << i;
        }
    }
}

TEST(Cli, SeqretReadsWhatTheToolWrites)
{
    if (std::system("command -v seqret >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "EMBOSS seqret is not installed";
    const ScratchDir dir("seqret");
    const std::string settings = Settings(dir);
    const Seqs original = ReadBack(Sample());
    const char* exts[] = {"msf", "aln", "fasta"};
    for (const char* ext : exts) {
        const std::string out = dir.File(std::string("out.") + ext);
        ASSERT_EQ(Cli(dir, {"--settings", settings, "convert", Sample(), out}).code, 0) << ext;
        const std::string fa = dir.File(std::string("seqret_") + ext + ".fa");
        const std::string cmd = "seqret -sequence " + Quote(out) + " -outseq " + Quote(fa) +
                                " -osformat fasta -auto 2>/dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << ext;
        const Seqs back = ReadBack(fa);
        EXPECT_EQ(back.names, original.names) << ext;
        ASSERT_EQ(back.letters.size(), original.letters.size()) << ext;
        for (size_t i = 0; i < back.letters.size(); ++i)
            EXPECT_EQ(Normal(back.letters[i]), Normal(original.letters[i])) << ext << " " << i;
    }
}

TEST(Cli, TypeByTextOrExtension)
{
    struct TypeCase {
        const char* type;
        const char* firstLineStart;
    } cases[] = {{"ClustalV files", "CLUSTAL"}, {"aln", "CLUSTAL"}, {".ssq", ">"},
                 {"gcg/msf files", ""}};
    for (const auto& c : cases) {
        const ScratchDir dir("type");
        const std::string out = dir.File("out.txt");
        const CliRun r = Cli(dir, {"--settings", Settings(dir), "convert", Sample(), out, "--type",
                                c.type});
        ASSERT_EQ(r.code, 0) << c.type << r.err;
        EXPECT_EQ(ReadFile(out).rfind(c.firstLineStart, 0), 0u) << c.type;
        EXPECT_EQ(ReadBack(out).names.size(), 45u) << c.type;
    }
}

TEST(Cli, AlignThroughClustalo)
{
    const ScratchDir dir("align");
    const std::string in = dir.File("in.fa");
    WriteFile(in, ">a\nMVLSPADKTNVKAAWGKVGAHAGEYGAEALERMFLSFPTTKTYFPHF\n"
                  ">b\nMVHLTPEEKSAVTALWGKVNVDEVGGEALGRLLVVYPWTQRFFESF\n"
                  ">c\nMGLSDGEWQQVLNVWGKVEADIAGHGQEVLIRLFTGHPETLEKFDKF\n");
    const std::string out = dir.File("out.aln");
    const CliRun r = Cli(dir, {"--settings", Settings(dir), "align", in, out});
    ASSERT_EQ(r.code, 0) << r.err;
    const Seqs back = ReadBack(out);
    ASSERT_EQ(back.names, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(back.letters[0].size(), back.letters[1].size());
    EXPECT_EQ(back.letters[1].size(), back.letters[2].size());
    EXPECT_NE(back.letters[0].find('-'), std::string::npos);
}

TEST(Cli, ScoreModes)
{
    const ScratchDir dir("score");
    const std::string in = dir.File("in.fa");
    WriteFile(in, ">x\nMKVLAAGHW\n>y\nMKVLAAGHW\n>z\nMKVQLAGHW\n");
    struct ScoreCase {
        const char* mode;
        const char* contains;
    } cases[] = {{"ident", "\n3\t77.8%\t77.8%"}, {"percent", "\n3\t89.7%\t89.7%"}, {"abs", "\n2\t 125\t"}};
    for (const auto& c : cases) {
        const CliRun r = Cli(dir, {"--settings", Settings(dir), "score", in, "--mode", c.mode});
        ASSERT_EQ(r.code, 0) << c.mode << r.err;
        EXPECT_NE(r.out.find(c.contains), std::string::npos) << c.mode << "\n" << r.out;
        EXPECT_NE(r.out.find("     3. z"), std::string::npos) << c.mode;
    }
}

struct ExitCase {
    const char* what;
    std::vector<std::string> args;  // "@IN" is a readable sequence file, "@OUT" an output
    std::string settings;           // "" for the shipped one
    int code;
    std::vector<std::string> errLines;  // in this order on standard error
};

TEST(Cli, ExitCodesAndMessages)
{
    const ExitCase cases[] = {
        {"no command", {}, "", 2, {"no command given"}},
        {"unknown command", {"frobnicate"}, "", 2, {"unknown command"}},
        {"convert without OUT", {"convert", "@IN"}, "", 2, {"needs IN and OUT"}},
        {"unknown option", {"formats", "--fast"}, "", 2, {"unknown option"}},
        {"option without value", {"convert", "@IN", "@OUT", "--type"}, "", 2, {"needs a value"}},
        {"unknown type", {"convert", "@IN", "@OUT", "--type", "xyz"}, "", 2, {"no export file type"}},
        {"unknown score mode", {"score", "@IN", "--mode", "max"}, "", 2, {"unknown score mode"}},
        {"help", {"--help"}, "", 0, {}},
        {"input in no format", {"convert", "/etc/hostname", "@OUT"}, "", 1,
         {"no import filter accepts"}},
        {"no import filters", {"convert", "@IN", "@OUT"}, "[SaveSequences]\nP=wrssq.so,*.fa\n", 1,
         {"Filter for open sequences does not exist"}},
        {"export library missing", {"convert", "@IN", "@OUT"},
         "[OpenSequences]\nP=rdssq.so,*.fa\n[SaveSequences]\nP=nosuch.so,*.fa\n", 1,
         {"Filter for save sequences does not exist", "Error writing file"}},
        {"unwritable output", {"convert", "@IN", "/nonexistent/dir/x.fa"}, "", 1,
         {"Filter for save sequences is not valid", "Error writing file"}},
        {"no aligner", {"align", "@IN", "@OUT"}, "[OpenSequences]\nP=rdssq.so,*.fa\n"
         "[SaveSequences]\nP=wrssq.so,*.fa\n", 1,
         {"Multiply Alignment not applied due to internal error or user abort"}},
    };
    for (const auto& c : cases) {
        const ScratchDir dir("exit");
        WriteFile(dir.File("in.fa"), ">a\nMKV\n>b\nMKVL\n");
        std::vector<std::string> args = {"--settings",
                                         Settings(dir, c.settings.empty() ? ShippedSettings()
                                                                          : c.settings)};
        for (const auto& a : c.args)
            args.push_back(a == "@IN" ? dir.File("in.fa") : a == "@OUT" ? dir.File("out.fa") : a);
        const CliRun r = Cli(dir, args);
        EXPECT_EQ(r.code, c.code) << c.what << "\n" << r.err;
        size_t at = 0;
        for (const auto& line : c.errLines) {
            const size_t found = r.err.find(line, at);
            EXPECT_NE(found, std::string::npos) << c.what << ": " << line << "\n" << r.err;
            if (found != std::string::npos)
                at = found + line.size();
        }
        if (c.code == 0)
            EXPECT_NE(r.out.find("usage:"), std::string::npos) << c.what;
    }
}

} // namespace
