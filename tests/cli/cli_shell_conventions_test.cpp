// quiravo-cli among the shell's tools: --version, "-" for standard input and output, options
// as --opt=value, "--" ending the options, short usage errors, a failed write to standard
// output reported, and the bash completion sourced into bash itself.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host_fixture.h"
#include "shell_command.h"

namespace {

using namespace qvt;

struct ShellRun {
    int code;
    std::string out, err;
};

std::string Quote(const std::string& s)
{
    return qvtest::ShellQuote(s);
}

// Runs a shell command line in which TOOL stands for the tool, with TMPDIR in dir/tmp and
// standard output and error into files (unless the line sends them elsewhere).
ShellRun Shell(const ScratchDir& dir, std::string line)
{
    for (size_t at = line.find("TOOL"); at != std::string::npos; at = line.find("TOOL", at + 1))
        line.replace(at, 4, Quote(BinDir() + "quiravo-cli"));
    std::filesystem::create_directories(dir.File("tmp"));
    const std::string cmd =
        "cd " + Quote(dir.Path()) + " && export TMPDIR=" + Quote(dir.File("tmp")) + " && { " +
        line + " ; } >" + Quote(dir.File("stdout")) + " 2>" + Quote(dir.File("stderr"));
    const int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(dir.File("stdout")),
            ReadFile(dir.File("stderr"))};
}

const char* const kFasta = ">alpha desc\nMKVLAAGHW\n>beta\nMKVLA-GHW\n";

// Writes the shared inputs into dir: in.fa, in.msf (the same rows as MSF), a file whose name
// begins with dashes, and the settings.
void Inputs(const ScratchDir& dir)
{
    WriteFile(dir.File("in.fa"), kFasta);
    WriteFile(dir.File("quiravo.ini"), ShippedSettings());
    WriteFile(dir.File("--cut.fa"), kFasta);
    ASSERT_EQ(Shell(dir, "TOOL --settings quiravo.ini convert in.fa in.msf").code, 0);
}

struct ConventionCase {
    const char* what;
    const char* line;  // TOOL is the tool; S is "--settings quiravo.ini"
    int code;
    const char* sameAs;    // a command line whose standard output this one must equal
    const char* outStart;  // the start of standard output
    const char* err;       // a text standard error must hold ("" for empty)
};

TEST(CliShell, ConventionsOfTheShell)
{
    const ConventionCase cases[] = {
        {"version", "TOOL --version", 0, nullptr, "quiravo-cli (Quiravo) ", ""},
        {"version after a command", "TOOL formats --version", 0, nullptr, "quiravo-cli (Quiravo) ",
         ""},
        {"help", "TOOL --help", 0, nullptr, "usage: quiravo-cli", ""},
        {"score of standard input", "cat in.fa | TOOL S score -", 0, "TOOL S score in.fa", "", ""},
        {"score of an MSF file from standard input (format from the content)",
         "TOOL S score - < in.msf", 0, "TOOL S score in.msf", "", ""},
        // CLUSTAL has no place for the description of "alpha desc": the writer's warning names
        // standard output, not the private file behind it.
        {"convert to standard output", "TOOL S convert in.fa - --type aln", 0,
         "TOOL S convert in.fa out.aln && cat out.aln", "CLUSTAL",
         "quiravo-cli: standard output: written with changes: names changed: 1"},
        {"convert from and to standard output", "cat in.msf | TOOL S convert - - --type=fa", 0,
         "TOOL S convert in.msf out.fa && cat out.fa", ">", ""},
        {"--opt=value", "TOOL --settings=quiravo.ini score in.fa --mode=ident", 0,
         "TOOL S score in.fa --mode ident", "", ""},
        {"-- ends the options", "TOOL S score -- --cut.fa", 0, "TOOL S score in.fa", "", ""},
        {"print to standard output", "TOOL S print in.fa - > out.pdf && pdftotext out.pdf -", 0,
         nullptr, "Quiravo - in.fa", ""},
        {"usage error", "TOOL S convert in.fa", 2, nullptr, "",
         "quiravo-cli: convert needs IN and OUT\n"
         "usage: quiravo-cli [--settings FILE] COMMAND [OPERAND...] [OPTION...]\n"
         "Try 'quiravo-cli --help' for more information.\n"},
        {"a value for a switch", "TOOL S print in.fa x.pdf --ruler=yes", 2, nullptr, "",
         "quiravo-cli: --ruler takes no value\n"},
        {"an empty value", "TOOL S convert in.fa x.msf --type=", 2, nullptr, "",
         "quiravo-cli: --type needs a value\n"},
        {"standard output without a type", "TOOL S convert in.fa -", 2, nullptr, "",
         "quiravo-cli: convert to standard output needs --type\n"},
        {"a picture to standard output", "TOOL S picture in.fa -", 2, nullptr, "",
         "quiravo-cli: picture writes a file (OUT.bmp, .wmf, .svg, .pdf or .png), not standard "
         "output\n"},
        {"empty standard input", "TOOL S score - < /dev/null", 1, nullptr, "",
         "quiravo-cli: standard input: no import filter accepts this file\n"},
        {"an output in a missing folder", "TOOL S convert in.fa nowhere/out.msf", 1, nullptr, "",
         "quiravo-cli: cannot write nowhere/out.msf: No such file or directory\n"},
    };
    for (const ConventionCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ScratchDir dir("shell");
        Inputs(dir);
        const auto expand = [](std::string line) {
            for (size_t at = line.find(" S "); at != std::string::npos; at = line.find(" S ", at))
                line.replace(at, 3, " --settings quiravo.ini ");
            return line;
        };
        const ShellRun r = Shell(dir, expand(c.line));
        EXPECT_EQ(r.code, c.code) << r.err;
        if (*c.err)
            EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        else
            EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out.rfind(c.outStart, 0), 0u) << r.out.substr(0, 200);
        if (c.sameAs) {
            const ShellRun same = Shell(dir, expand(c.sameAs));
            ASSERT_EQ(same.code, 0) << same.err;
            EXPECT_EQ(r.out, same.out);
        }
        if (c.code == 2) {
            EXPECT_EQ(r.err.find("commands:"), std::string::npos) << "the whole help was shown";
        }
        // Nothing named "-" is made, and the private copies are gone.
        EXPECT_FALSE(std::filesystem::exists(dir.File("-")));
        EXPECT_TRUE(std::filesystem::is_empty(dir.File("tmp")));
    }
}

// Every command that writes to standard output fails (1) with a message when the output is
// lost; the same commands succeed into a file.
TEST(CliShell, LostStandardOutputFails)
{
    const char* const lines[] = {
        "TOOL --help",
        "TOOL --version",
        "TOOL S formats",
        "TOOL S libraries",
        "TOOL S score in.fa",
        "TOOL S score in.fa --mode percent",
        "TOOL S convert in.fa - --type msf",
        "TOOL S align in.fa - --type aln",
        "TOOL S print in.fa -",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        const ScratchDir dir("full");
        Inputs(dir);
        std::string l = line;
        if (l.find(" S ") != std::string::npos)
            l.replace(l.find(" S "), 3, " --settings quiravo.ini ");
        const ShellRun good = Shell(dir, l);
        EXPECT_EQ(good.code, 0) << good.err;
        EXPECT_FALSE(good.out.empty());
        const ShellRun full = Shell(dir, l + " >/dev/full");
        EXPECT_EQ(full.code, 1);
        EXPECT_NE(
            full.err.find("quiravo-cli: cannot write standard output: No space left on device\n"),
            std::string::npos)
            << full.err;
        const ShellRun closed = Shell(dir, l + " >&-");
        EXPECT_EQ(closed.code, 1);
        EXPECT_NE(closed.err.find("quiravo-cli: cannot write standard output: "), std::string::npos)
            << closed.err;
    }
}

// What bash offers after the words typed, by the shipped completion function called as bash
// calls it (COMP_WORDS, COMP_CWORD), sorted, one a line.
std::string Offered(const ScratchDir& dir, const std::vector<std::string>& words)
{
    std::string array;
    for (const auto& w : words)
        array += " " + Quote(w);
    const std::string script =
        "source " + Quote(std::string(QVT_SOURCE_DIR) + "/resources/completion/quiravo-cli") +
        " && COMP_WORDS=(" + array + ") && COMP_CWORD=" + std::to_string(words.size() - 1) +
        " && _quiravo_cli && for w in \"${COMPREPLY[@]}\"; do echo \"$w\"; done | sort";
    const std::string line =
        "cd files && PATH=" + Quote(BinDir()) + ":$PATH bash -c " + Quote(script);
    const ShellRun r = Shell(dir, line);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return r.out;
}

struct CompletionCase {
    std::vector<std::string> words;  // the last one is being completed
    const char* offered;
};

TEST(CliShell, BashCompletion)
{
    const CompletionCase cases[] = {
        {{"quiravo-cli", ""},
         "align\nclean\nconvert\ndistances\nformats\nlibraries\npicture\nprint\nscore\ntree\n"},
        {{"quiravo-cli", "p"}, "picture\nprint\n"},
        {{"quiravo-cli", "--"}, "--\n--cut\n--help\n--settings\n--version\n"},
        {{"quiravo-cli", "print", "x.fa", "--"},
         "--\n--annotations\n--colours\n--cut\n--diff\n--help\n--ruler\n--settings\n--version\n"},
        {{"quiravo-cli", "score", "in.fa", "--mode", ""}, "abs\nident\npercent\n"},
        {{"quiravo-cli", "score", "in.fa", "--mode", "=", "p"}, "percent\n"},
        {{"quiravo-cli", "tree", "in.fa", "--"},
         "--\n--cut\n--distance\n--help\n--method\n--settings\n--version\n"},
        {{"quiravo-cli", "tree", "in.fa", "--method", ""}, "fasttree\nnj\nupgma\n"},
        {{"quiravo-cli", "distances", "in.fa", "--distance", "=", ""},
         "identity\nkimura\npam250\n"},
        {{"quiravo-cli", "tree", "b.msf", ""}, "sub\nt.nwk\n"},
        {{"quiravo-cli", "convert", "in.fa", "out", "--type", "n"}, "nex\nnexus\nnxs\n"},
        {{"quiravo-cli", "convert", "in.fa", "out", "--type", "p"}, "phy\nphylip\n"},
        // IN: folders and the import types' files; OUT: the export types', PDF, pictures.
        {{"quiravo-cli", "convert", ""}, "a.FASTA\nb.msf\nc.pir\nsub\n"},
        {{"quiravo-cli", "convert", "a.FASTA", ""}, "a.FASTA\nb.msf\nsub\n"},
        {{"quiravo-cli", "--settings", "quiravo.ini", "print", "b.msf", ""}, "sub\nx.pdf\n"},
        {{"quiravo-cli", "picture", "b.msf", ""}, "f.svg\nsub\nx.pdf\ny.BMP\nz.wmf\n"},
        {{"quiravo-cli", "picture", "b.msf", "--"},
         "--\n--annotations\n--colours\n--columns\n--cut\n--dpi\n--font\n--help\n--rows\n--"
         "settings\n--version\n--"
         "wrap\n"},
        {{"quiravo-cli", "--settings", ""}, "quiravo.ini\nsub\n"},
        {{"quiravo-cli", "clean", "in.fa", "--"},
         "--\n--cut\n--gap-columns\n--help\n--keep\n--max-gap-fraction\n--max-identity\n"
         "--settings\n--type\n--version\n"},
        {{"quiravo-cli", "clean", "in.fa", "out.fa", "--keep", ""}, "first\nlongest\n"},
        {{"quiravo-cli", "clean", "in.fa", "--max-identity", ""}, ""},
        {{"quiravo-cli", "clean", "a.FASTA", ""}, "a.FASTA\nb.msf\nsub\n"},
        {{"quiravo-cli", "formats", ""}, ""},
        {{"quiravo-cli", "--", "--"}, ""},
    };
    const ScratchDir dir("completion");
    std::filesystem::create_directories(dir.File("files/sub"));
    for (const char* name :
         {"a.FASTA", "b.msf", "c.pir", "notes.txt", "t.nwk", "x.pdf", "y.BMP", "z.wmf", "f.svg"})
        WriteFile(dir.File("files/") + name, "");
    WriteFile(dir.File("files/quiravo.ini"), ShippedSettings());
    for (const CompletionCase& c : cases) {
        std::string typed;
        for (const auto& w : c.words)
            typed += w + " ";
        SCOPED_TRACE(typed);
        EXPECT_EQ(Offered(dir, c.words), c.offered);
    }
}

// The completion is installed where bash-completion looks for it by the command's name, and
// there, with the installed tool on the PATH (and a new user's home), offers the export types.
TEST(CliShell, CompletionIsInstalled)
{
    const ScratchDir dir("install");
    const ShellRun r = Shell(dir, "cmake --install " + Quote(std::string(QVT_BINARY_DIR)) +
                                      " --prefix " + Quote(dir.File("prefix")) + " >/dev/null");
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string installed = dir.File("prefix/share/bash-completion/completions/quiravo-cli");
    EXPECT_EQ(ReadFile(installed),
              ReadFile(std::string(QVT_SOURCE_DIR) + "/resources/completion/quiravo-cli"));
    std::filesystem::create_directories(dir.File("home"));
    const std::string script = "source " + Quote(installed) +
                               " && COMP_WORDS=(quiravo-cli convert in.fa out --type '') &&"
                               " COMP_CWORD=5 && _quiravo_cli && echo \"${COMPREPLY[*]}\"";
    const ShellRun types = Shell(dir, "env -u XDG_CONFIG_HOME HOME=" + Quote(dir.File("home")) +
                                          " PATH=" + Quote(dir.File("prefix/bin")) +
                                          ":/usr/bin:/bin" + " bash -c " + Quote(script));
    EXPECT_EQ(types.code, 0) << types.err;
    EXPECT_EQ(types.out, "msf aln ssq fasta fa sto stk sth phy phylip nex nexus nxs\n");
}

}  // namespace
