// quiravo-cli on what the open path checks and unpacks: long names kept whole through a
// conversion (read back by Biopython), gzip-compressed inputs of convert and score, pipes and
// devices refused at once, and no plain text written under a ".gz" name.
#include <sys/stat.h>
#include <sys/wait.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "host_fixture.h"
#include "open_path.h"
#include "shell_command.h"

namespace {

using namespace qvt;

struct CliRun {
    int code;
    std::string out, err;
};

std::string Quote(const std::string& s)
{
    return qvtest::ShellQuote(s);
}

// Runs quiravo-cli with the shipped settings; `timeout` ends a tool that would hang.
CliRun Cli(const ScratchDir& dir, const std::vector<std::string>& args)
{
    WriteFile(dir.File("quiravo.ini"), ShippedSettings());
    std::string cmd = "timeout 60 " + Quote(BinDir() + "quiravo-cli") + " --settings " +
                      Quote(dir.File("quiravo.ini"));
    for (const auto& a : args)
        cmd += " " + Quote(a);
    cmd += " >" + Quote(dir.File("stdout")) + " 2>" + Quote(dir.File("stderr"));
    const int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(dir.File("stdout")),
            ReadFile(dir.File("stderr"))};
}

// What Biopython reads from path in format: one "id" line per record.
std::string BiopythonIds(const std::string& path, const std::string& format)
{
    const std::string script = "import sys\nfrom Bio import SeqIO\n"
                               "for r in SeqIO.parse(sys.argv[1], sys.argv[2]):\n    print(r.id)\n";
    const std::string cmd =
        "/usr/bin/python3 -c " + Quote(script) + " " + Quote(path) + " " + Quote(format) + " 2>&1";
    return qvtest::CommandOutput(cmd);
}

void Gzip(const std::string& from, const std::string& to)
{
    const std::string text = ReadFile(from);
    gzFile gz = gzopen(to.c_str(), "wb");
    ASSERT_TRUE(gz);
    ASSERT_EQ(gzwrite(gz, text.data(), static_cast<unsigned>(text.size())), int(text.size()));
    ASSERT_EQ(gzclose(gz), Z_OK);
}

// A 200-character FASTA identifier and two names equal in their first 80 characters keep
// every character from FASTA to FASTA and to Stockholm, as Biopython and our reader see it.
TEST(CliInput, LongNamesSurviveConversions)
{
    const ScratchDir dir("clilong");
    const std::string a = "sp|P69905|HBA_HUMAN_" + std::string(180, 'a');
    const std::string b = std::string(80, 'x') + "_first", c = std::string(80, 'x') + "_second";
    ASSERT_EQ(a.size(), 200u);
    WriteFile(dir.File("long.fa"), ">" + a +
                                       "\nMVLSPADKTNVKAAWGKVGAHAGEYGAEALERMFLSFPTTKTYFPHF\n>" + b +
                                       "\nMVLSPADKTNVKAAWGKVGAHAGEYGAEALERMFLSFPTTKTYFPHF\n>" + c +
                                       "\nMVHLTPEEKSAVTALWGKVNVDEVGGEALGRLLVVYPWTQRFFESF-\n");
    const std::string ids = a + "\n" + b + "\n" + c + "\n";
    const struct {
        const char* out;
        const char* biopython;
    } cases[] = {{"out.fa", "fasta"}, {"out.sto", "stockholm"}};
    for (const auto& k : cases) {
        const CliRun r = Cli(dir, {"convert", dir.File("long.fa"), dir.File(k.out)});
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(BiopythonIds(dir.File(k.out), k.biopython), ids) << k.out;
        // The file's first header line holds the whole name as well, nothing after it.
        if (std::string(k.biopython) == "fasta") {
            std::string line = ReadFile(dir.File(k.out));
            line = line.substr(0, line.find('\n'));
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            EXPECT_EQ(line.substr(line.find_first_not_of("> ")), a);
        }
        HostSetup h(dir, ShippedSettings());
        const qv::OpenResult back = qv::OpenDocument(h.env, dir.File(k.out), qv::OpenAll);
        ASSERT_EQ(back.result, 1) << k.out;
        EXPECT_EQ(Names(*back.doc), (std::vector<std::string>{a, b, c})) << k.out;
    }
}

// convert and score read a compressed file as the file inside: the same output as from the
// plain file.
TEST(CliInput, CompressedInputsReadAsThePlainFile)
{
    const ScratchDir dir("cligz");
    const std::string plain = std::string(QV_TEST_DATA) + "/filters/opuntia.aln";
    Gzip(plain, dir.File("opuntia.aln.gz"));
    const struct {
        std::vector<std::string> plain, packed;
        const char* output;  // the file compared, or "" for standard output
    } cases[] = {
        {{"convert", plain, dir.File("a.fa")},
         {"convert", dir.File("opuntia.aln.gz"), dir.File("b.fa")},
         "fa"},
        {{"score", plain}, {"score", dir.File("opuntia.aln.gz")}, ""},
        {{"score", plain, "--mode", "ident"},
         {"score", dir.File("opuntia.aln.gz"), "--mode", "ident"},
         ""},
    };
    for (const auto& k : cases) {
        const CliRun p = Cli(dir, k.plain);
        const CliRun z = Cli(dir, k.packed);
        ASSERT_EQ(p.code, 0) << p.err;
        ASSERT_EQ(z.code, 0) << z.err;
        EXPECT_EQ(z.err, "");
        if (*k.output) {
            EXPECT_EQ(ReadFile(dir.File("b.fa")), ReadFile(dir.File("a.fa")));
            EXPECT_FALSE(ReadFile(dir.File("b.fa")).empty());
        } else {
            EXPECT_EQ(z.out, p.out);
            EXPECT_FALSE(z.out.empty());
        }
    }
    // A cut compressed file fails with its reason, and a ".gz" output is refused.
    const std::string whole = ReadFile(dir.File("opuntia.aln.gz"));
    WriteFile(dir.File("cut.aln.gz"), whole.substr(0, whole.size() / 2));
    CliRun r = Cli(dir, {"convert", dir.File("cut.aln.gz"), dir.File("c.fa")});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err.rfind("quiravo-cli: " + dir.File("cut.aln.gz") + " could not be unpacked: ", 0),
              0u)
        << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.File("c.fa")));
    r = Cli(dir, {"convert", plain, dir.File("out.fa.gz"), "--type", "fa"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("out.fa.gz ends in .gz, but sequences are written uncompressed"),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.fa.gz")));
}

// A named pipe without a writer and a device end the tool at once with the reason (before,
// the pipe blocked open() for ever and /dev/zero was read without end).
TEST(CliInput, PipesAndDevicesAreRefusedAtOnce)
{
    const ScratchDir dir("clififo");
    ASSERT_EQ(mkfifo(dir.File("pipe.fa").c_str(), 0600), 0);
    const struct {
        std::string file;
        const char* kind;
    } cases[] = {{dir.File("pipe.fa"), "a named pipe (FIFO)"}, {"/dev/zero", "a device"}};
    for (const auto& k : cases)
        for (const char* command : {"convert", "score"}) {
            std::vector<std::string> args = {command, k.file};
            if (std::string(command) == "convert")
                args.push_back(dir.File("out.fa"));
            const CliRun r = Cli(dir, args);
            EXPECT_EQ(r.code, 1) << command << " " << k.file << " (124: it hung)";
            EXPECT_EQ(r.err, "quiravo-cli: " + k.file + " is " + k.kind +
                                 ", not a file; only regular files can be opened.\n");
        }
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.fa")));
}

}  // namespace
