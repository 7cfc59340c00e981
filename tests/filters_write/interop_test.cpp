// Other programs read what the writers produce: EMBOSS seqret and Biopython get the same
// names and letters (gaps as "-", or "." and "~" which mean the same).
#include "writer_plugin.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

namespace {

using qvtest::Seq;

enum class Reader { Seqret, Biopython };

struct InteropCase {
    const char* library;
    const char* ext;
    Reader reader;
    const char* format;  // the reader's name for the format
};

void PrintTo(const InteropCase& c, std::ostream* os) { *os << c.library << " " << c.format; }

const InteropCase kCases[] = {
    {"wrmsf", "msf", Reader::Seqret, "msf"},
    {"wraln", "aln", Reader::Seqret, "clustal"},
    {"wrssq", "ssq", Reader::Seqret, "pearson"},
    {"wrmsf", "msf", Reader::Biopython, "msf"},
    {"wraln", "aln", Reader::Biopython, "clustal"},
    {"wrssq", "ssq", Reader::Biopython, "fasta"},
};

std::string RunCommand(const std::string& cmd, int& status)
{
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) {
        status = -1;
        return out;
    }
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    status = pclose(p);
    return out;
}

std::vector<Seq> ParseFasta(const std::string& text)
{
    std::vector<Seq> seqs;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line[0] == '>')
            seqs.push_back({line.substr(1, line.find(' ') == std::string::npos
                                               ? std::string::npos
                                               : line.find(' ') - 1),
                            ""});
        else if (!seqs.empty())
            seqs.back().letters += line;
    }
    return seqs;
}

std::vector<Seq> ParseTabbed(const std::string& text)
{
    std::vector<Seq> seqs;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const auto tab = line.find('\t');
        if (tab != std::string::npos)
            seqs.push_back({line.substr(0, tab), line.substr(tab + 1)});
    }
    return seqs;
}

std::string NormaliseGaps(std::string s)
{
    for (char& c : s)
        if (c == '.' || c == '~')
            c = '-';
    return s;
}

class Interop : public ::testing::TestWithParam<InteropCase> {};

TEST_P(Interop, OtherProgramReadsOurFile)
{
    const auto& c = GetParam();
    qvtest::WriterPlugin plugin(c.library);
    ASSERT_TRUE(plugin.Loaded()) << plugin.Error();
    const auto seqs = qvtest::ReadFixture(std::string(QV_TEST_DATA) + "/writers/aligned.tsv");
    qvtest::TempDir dir;
    const std::string file = dir.File(std::string("ours.") + c.ext);
    ASSERT_EQ(plugin.Save(file, seqs), 1);

    int status = 0;
    std::vector<Seq> read;
    if (c.reader == Reader::Seqret) {
        const std::string cmd = std::string("seqret -auto -sequence ") + c.format + "::" + file +
                                " -outseq fasta::stdout 2>&1";
        const std::string out = RunCommand(cmd, status);
        ASSERT_EQ(status, 0) << "seqret (package emboss) failed:\n" << out;
        read = ParseFasta(out);
    } else {
        std::string input = file;
        if (std::string(c.format) == "msf") {
            // Biopython accepts only a few known program lines in front of the MSF line;
            // hand it the same file under one of them.
            std::string text = qvtest::ReadFile(file);
            text.replace(0, text.find("\r\n"), "PileUp");
            input = dir.File("pileup.msf");
            qvtest::WriteFile(input, text);
        }
        const std::string cmd =
            "/usr/bin/python3 -c 'import sys\nfrom Bio import SeqIO\n"
            "for r in SeqIO.parse(sys.argv[1], sys.argv[2]): print(r.id + \"\\t\" + str(r.seq))' " +
            input + " " + c.format + " 2>&1";
        const std::string out = RunCommand(cmd, status);
        ASSERT_EQ(status, 0) << "Biopython (package python3-biopython) failed:\n" << out;
        read = ParseTabbed(out);
    }

    ASSERT_EQ(read.size(), seqs.size());
    for (std::size_t i = 0; i < seqs.size(); ++i) {
        EXPECT_EQ(read[i].name, seqs[i].name);
        EXPECT_EQ(NormaliseGaps(read[i].letters), seqs[i].letters) << seqs[i].name;
    }
}

INSTANTIATE_TEST_SUITE_P(Writers, Interop, ::testing::ValuesIn(kCases), [](const auto& info) {
    return std::string(info.param.library) +
           (info.param.reader == Reader::Seqret ? "_seqret" : "_biopython");
});

} // namespace
