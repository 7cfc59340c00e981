// Rows whose letters are digits (the states of NEXUS STANDARD data) keep every digit when
// quiravo-cli writes them into the block formats and reads them back.
#include "other_readers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qvtest::Sequence;

struct DigitCase {
    const char* label;
    std::vector<Sequence> rows;
};

std::ostream& operator<<(std::ostream& os, const DigitCase& c)
{
    return os << c.label;
}

const std::vector<DigitCase> kCases = {
    // The last group of ten-letter groups is "012", no count of the 20 before it.
    {"last_group_of_three",
     {{"taxon_a", "01101011010110101101012"},
      {"taxon_b", "0000111100100111010-010"},
      {"taxon_c", "11111111110111111111110"}}},
    // The last group spells the number of residues before it, as a count would.
    {"last_group_spelling_the_residues_before",
     {{"taxon_a", "011010110110"}, {"taxon_b", "1111111111-9"}}},
    // Rows of one digit after a full block of sixty.
    {"one_digit_after_sixty",
     {{"t1", std::string(60, '1') + "2"}, {"t2", std::string(60, '0') + "1"}}},
};

std::string Nexus(const std::vector<Sequence>& rows)
{
    std::string text =
        "#NEXUS\nBEGIN DATA;\n  DIMENSIONS NTAX=" + std::to_string(rows.size()) +
        " NCHAR=" + std::to_string(rows[0].letters.size()) +
        ";\n  FORMAT DATATYPE=STANDARD SYMBOLS=\"0123456789\" GAP=- MISSING=?;\n  MATRIX\n";
    for (const Sequence& r : rows)
        text += r.name + " " + r.letters + "\n";
    return text + "  ;\nEND;\n";
}

class DigitRows : public ::testing::TestWithParam<DigitCase> {};

TEST_P(DigitRows, KeepEveryDigitThroughTheBlockFormats)
{
    const DigitCase& c = GetParam();
    const std::string cli = std::string(QV_BIN_DIR) + "/quiravo-cli";
    const std::string in = qvtest::WriteTemp(std::string(c.label) + ".nex", Nexus(c.rows));
    for (const char* ext : {"msf", "aln"}) {
        const std::string block = in + "." + ext;
        const std::string back = block + ".fa";
        int status = 0;
        qvtest::RunOutput(cli + " convert " + in + " " + block + " 2>&1", &status);
        ASSERT_EQ(status, 0) << ext;
        qvtest::RunOutput(cli + " convert " + block + " " + back + " 2>&1", &status);
        ASSERT_EQ(status, 0) << ext;
        EXPECT_EQ(qvtest::ParseFasta(qvtest::RunOutput("cat " + back)), c.rows) << ext;
    }
}

INSTANTIATE_TEST_SUITE_P(Standard, DigitRows, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
