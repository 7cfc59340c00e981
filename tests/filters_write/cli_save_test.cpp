// quiravo-cli's conversions as a user runs them: the layout the settings ask for, and the one
// warning line a writer's changes give on standard error.
#include "other_readers.h"
#include "writer_plugin.h"

#include <gtest/gtest.h>

namespace {

const std::string kCli = std::string(QV_BIN_DIR) + "/quiravo-cli";

// A settings file of the shipped defaults, with layout as [SaveFormat] Layout (empty: no key).
std::string Settings(const qvtest::TempDir& dir, const std::string& layout)
{
    std::string text = qvtest::ReadFile(std::string(QV_SOURCE_DIR) + "/resources/quiravo.ini");
    const auto at = text.find("Layout=Field\n");
    EXPECT_NE(at, std::string::npos);
    text.replace(at, 13, layout.empty() ? "" : "Layout=" + layout + "\n");
    const std::string path = dir.File("quiravo.ini");
    qvtest::WriteFile(path, text);
    return path;
}

struct Conversion {
    int status = -1;
    std::string err;
    std::string out;  // the written file
};

Conversion Convert(const qvtest::TempDir& dir, const std::string& settings,
                   const std::string& fasta, const std::string& outName)
{
    const std::string in = dir.File("in.fa");
    qvtest::WriteFile(in, fasta);
    const std::string out = dir.File(outName);
    Conversion r;
    qvtest::RunOutput(kCli + " --settings " + settings + " convert " + in + " " + out + " 2>" +
                          dir.File("err.txt"),
                      &r.status);
    r.err = qvtest::ReadFile(dir.File("err.txt"));
    r.out = qvtest::ReadFile(out);
    return r;
}

struct LayoutCase {
    const char* layout;  // [SaveFormat] Layout, "" for none
    const char* file;
    const char* opening;  // how the file starts
    bool crlf;
};

void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.layout << " " << c.file;
}

const LayoutCase kLayouts[] = {
    {"", "out.aln", "CLUSTAL V multiple sequence alignment\n", false},
    {"Field", "out.aln", "CLUSTAL V multiple sequence alignment\n", false},
    {"Seed", "out.aln", "CLUSTAL V multiple sequence alignment\r\n", true},
    {"", "out.msf", "!!AA_MULTIPLE_ALIGNMENT 1.0\n", false},
    {"Seed", "out.msf", "Quiravo2\r\n", true},
    {"", "out.fa", ">HBA_HUMAN\nMVLSPADKTN\n", false},
    {"Seed", "out.fa", "> HBA_HUMAN\r\n     MVLSPADKTN \r\n", true},
    {"Seed", "out.sto", "# STOCKHOLM 1.0\n", false},
};

class CliLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(CliLayout, FollowsTheSettings)
{
    const LayoutCase& c = GetParam();
    qvtest::TempDir dir;
    const Conversion r = Convert(dir, Settings(dir, c.layout),
                                 ">HBA_HUMAN\nMVLSPADKTN\n>HBB_HUMAN\nMVHLTPEEK\n", c.file);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.rfind(c.opening, 0), 0u) << r.out;
    EXPECT_EQ(r.out.find('\r') != std::string::npos, c.crlf) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Settings, CliLayout, ::testing::ValuesIn(kLayouts), [](const auto& info) {
    return std::string(*info.param.layout ? info.param.layout : "none") + "_" +
           qvtest::CaseName(info.param.file);
});

// One line with the count and the first example, whatever the number of changed names.
TEST(CliWarning, OneLineForEveryChangedName)
{
    qvtest::TempDir dir;
    const Conversion r =
        Convert(dir, Settings(dir, ""),
                ">Salmo gair\nMKV\n>Salmo trutta\nMKV\n>Salmo salar\nMKV\n>HBB\nMKV\n", "taxa.aln");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err,
              "quiravo-cli: " + dir.File("taxa.aln") +
                  ": written with changes: names changed: 3 (first \"Salmo gair\" written as "
                  "\"Salmo_gair\")\n");
    EXPECT_NE(r.out.find("\nSalmo_trutta "), std::string::npos) << r.out;
}

}  // namespace
