// quiravo-cli clean on an aligned FASTA file of globins with near-duplicates: what it reports
// and writes against an independent computation in Python (Biopython's reader, pairwise
// identity over the columns where both rows hold a residue), the same document operations run
// in process, and its usage errors.
#include <sys/wait.h>

#include <cstdlib>
#include <sstream>

#include "host_fixture.h"
#include "open_path.h"
#include "shell_command.h"

namespace {

using namespace qvt;

// The command, the Python oracle and the in-process operations below read this same file, so the
// expected rows follow from its content and no row list is kept here.
std::string Fixture()
{
    return std::string(QVT_SOURCE_DIR) + "/tests/data/curation/globins_redundant.fa";
}

// std::system gives a wait status, not an exit code, so the code has to be unpacked first. A run
// that did not exit normally becomes -1, a value no case expects.
int RunShell(const std::string& cmd)
{
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A final newline adds no extra entry and empty text gives an empty list, but a blank line in the
// middle stays as an empty string. The oracle's lines are read by position, so an empty list of
// removed items must still hold its place.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// The items after ": " in a report line, split at ", ", joined by single blanks.
std::string ReportedItems(const std::string& line)
{
    const size_t colon = line.find(": ");
    if (colon == std::string::npos)
        return {};
    std::string items = line.substr(colon + 2), out;
    for (size_t i = 0; i < items.size(); ++i) {
        // The extra step passes the blank and the loop's own step passes the comma: "3, 4" becomes
        // "3 4", the form in which the oracle prints its lists.
        if (items.compare(i, 2, ", ") == 0) {
            out += ' ';
            ++i;
        } else {
            out += items[i];
        }
    }
    return out;
}

}  // namespace

// Three results are compared for each case: the command's report and file, the oracle's output,
// and the rows left by the document's own operations.
TEST(CliClean, MatchesAnIndependentComputationAndTheDocumentOperations)
{
    // The values are strings because they go unchanged into both command lines. Only the
    // in-process calls convert them, with atof.
    struct Case {
        const char* identity;
        const char* keep;
        const char* fraction;
    } cases[] = {
        {"90", "first", "0.5"},
        {"80", "longest", "0.3"},
        {"80", "first", "0"},
        {"99.9", "first", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.identity) + " " + c.keep + " " + c.fraction);
        const ScratchDir dir("cli_clean");
        HostSetup h(dir, ShippedSettings());
        const std::string out = dir.File("clean.fa");
        const int code = RunShell(
            qvtest::ShellQuote(BinDir() + "quiravo-cli") + " --settings " +
            qvtest::ShellQuote(h.env.settingsPath) + " clean " + qvtest::ShellQuote(Fixture()) +
            " " + qvtest::ShellQuote(out) + " --max-identity " + c.identity + " --keep " + c.keep +
            " --max-gap-fraction " + c.fraction + " >" + qvtest::ShellQuote(dir.File("stdout")));
        ASSERT_EQ(code, 0);
        const std::vector<std::string> report = Lines(ReadFile(dir.File("stdout")));
        // One line tells of the removed rows and the next of the removed columns. The check has to
        // stop the test, since both are indexed below.
        ASSERT_EQ(report.size(), 2u);
        const std::vector<std::string> oracle = Lines(qvtest::CommandOutput(
            "/usr/bin/python3 " +
            qvtest::ShellQuote(std::string(QVT_SOURCE_DIR) + "/tests/cli/identity_oracle.py") +
            " " + qvtest::ShellQuote(Fixture()) + " " + c.identity + " " + c.keep + " " +
            c.fraction));
        // Two lists come first, then one "name letters" line for each kept row, so at least one
        // row must be left.
        ASSERT_GE(oracle.size(), 3u);
        EXPECT_EQ(ReportedItems(report[0]), oracle[0]) << report[0];
        EXPECT_EQ(ReportedItems(report[1]), oracle[1]) << report[1];

        // Reading the file back compares names and letters, so the line length used in writing the
        // FASTA does not matter.
        const qv::OpenResult written = qv::OpenDocument(h.env, out, qv::OpenAll);
        ASSERT_TRUE(written.doc);
        std::vector<std::string> rows;
        for (size_t i = 2; i < oracle.size(); ++i)
            rows.push_back(oracle[i]);
        std::vector<std::string> got;
        const auto names = Names(*written.doc), letters = Letters(*written.doc);
        for (size_t i = 0; i < names.size(); ++i)
            got.push_back(names[i] + " " + letters[i]);
        EXPECT_EQ(got, rows);

        // The operations the editor's commands run give the same rows.
        const qv::OpenResult opened = qv::OpenDocument(h.env, Fixture(), qv::OpenAll);
        ASSERT_TRUE(opened.doc);
        // Rows go before columns because a column's share of gaps depends on the rows that are
        // left. In the test below, column 3 holds only gaps once row b is gone.
        opened.doc->RemoveRedundantRows(std::atof(c.identity), std::string(c.keep) == "longest"
                                                                   ? qv::KeepRow::Longest
                                                                   : qv::KeepRow::First);
        opened.doc->RemoveColumns(false, std::atof(c.fraction));
        EXPECT_EQ(Letters(*opened.doc), letters);
        EXPECT_EQ(Names(*opened.doc), names);
    }
}

TEST(CliClean, GapOnlyColumnsAndUsageErrors)
{
    const ScratchDir dir("cli_clean_usage");
    HostSetup h(dir, ShippedSettings());
    const std::string in = dir.File("in.fa");
    // A Clustal Omega style FASTA where removing a row leaves two gap-only columns.
    WriteFile(in, ">a\nMK--VL\n>b\nMKA-VL\n>c\nMK--VL\n");
    const std::string cli = qvtest::ShellQuote(BinDir() + "quiravo-cli") + " --settings " +
                            qvtest::ShellQuote(h.env.settingsPath) + " clean " +
                            qvtest::ShellQuote(in) + " " + qvtest::ShellQuote(dir.File("o.fa"));
    // Rows a and b both hold a residue in columns 1, 2, 5 and 6 and agree in all four, so they are
    // 100% identical and b goes, as does c. That leaves MK--VL, with gaps in columns 3 and 4.
    // Without the row step, b's A keeps column 3 and only column 4 goes. The last five cases are
    // usage errors: nothing to do, a fraction above 1, a bad number, an unknown keep rule, and
    // --keep without --max-identity.
    struct Case {
        const char* options;
        int code;
        const char* stdoutText;
    } cases[] = {
        {"--max-identity 99 --gap-columns", 0,
         "removed 2 of 3 sequences more than 99% identical to a kept one: b, c\n"
         "removed 2 of 6 columns holding only gaps: 3, 4\n"},
        {"--gap-columns", 0, "removed 1 of 6 columns holding only gaps: 4\n"},
        {"", 2, ""},
        {"--max-gap-fraction 1.5", 2, ""},
        {"--max-identity x", 2, ""},
        {"--max-identity 90 --keep biggest", 2, ""},
        {"--keep first --gap-columns", 2, ""},
    };
    for (const Case& c : cases) {
        // The redirection empties the file on each run, so a refused command is compared with its
        // own empty output and not with the text of the case before.
        const int code = RunShell(cli + " " + c.options + " >" +
                                  qvtest::ShellQuote(dir.File("stdout")) + " 2>/dev/null");
        EXPECT_EQ(code, c.code) << c.options;
        EXPECT_EQ(ReadFile(dir.File("stdout")), c.stdoutText) << c.options;
    }
}
