// Whole files written by each export filter match the expected bytes; the MSF date field
// is checked for its form and for being the time of the save.
#include "built_plugins.h"
#include "writer_plugin.h"

#include <gtest/gtest.h>

#include <ctime>
#include <regex>

namespace {

struct GoldenCase {
    const char* library;
    const char* fixture;  // tests/data/writers/<fixture>.tsv
    const char* ext;      // expected bytes in <fixture>.<ext>, or <fixture>.seed.<ext>
    bool seed;            // the older layouts, asked for through the entry with options
};

void PrintTo(const GoldenCase& c, std::ostream* os)
{
    *os << c.library << " " << c.fixture << (c.seed ? " seed" : "");
}

const GoldenCase kGolden[] = {
    {"wrssq", "fixture", "ssq", false},
    {"wrssq", "aligned", "ssq", false},
    {"wrmsf", "fixture", "msf", false},
    {"wrmsf", "aligned", "msf", false},
    {"wraln", "fixture", "aln", false},
    {"wraln", "aligned", "aln", false},
    {"wrssq", "fixture", "ssq", true},
    {"wrssq", "aligned", "ssq", true},
    {"wrmsf", "fixture", "msf", true},
    {"wrmsf", "aligned", "msf", true},
    {"wraln", "fixture", "aln", true},
    {"wraln", "aligned", "aln", true},
    // One layout whatever the settings say: the .seed. files are the same bytes.
    {"wrstk", "fixture", "sto", false},
    {"wrstk", "aligned", "sto", false},
    {"wrphy", "fixture", "phy", false},
    {"wrphy", "aligned", "phy", false},
    {"wrstk", "fixture", "sto", true},
    {"wrstk", "aligned", "sto", true},
    {"wrphy", "fixture", "phy", true},
    {"wrphy", "aligned", "phy", true},
    {"wrnex", "fixture", "nex", false},
    {"wrnex", "aligned", "nex", false},
    {"wrnex", "fixture", "nex", true},
    {"wrnex", "aligned", "nex", true},
};

const std::string kData = std::string(QV_TEST_DATA) + "/writers/";

// Checks the 24-character date of the MSF line and puts the expected file's placeholder in
// its place, so the rest can be compared byte for byte.
void CheckAndMaskDate(std::string& written, const std::string& expected, std::time_t before,
                      std::time_t after)
{
    const auto at = expected.find("Type: P ");
    ASSERT_NE(at, std::string::npos);
    const std::size_t from = at + 8;
    ASSERT_GE(written.size(), from + 24);
    const std::string date = written.substr(from, 24);
    const std::regex form(
        "(Sun|Mon|Tue|Wed|Thu|Fri|Sat) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
        "[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-6][0-9] [0-9]{4}");
    ASSERT_TRUE(std::regex_match(date, form)) << date;

    // The text is local time: format both ends of the save window the same way.
    auto text = [](std::time_t t) {
        static const char* d[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
        static const char* m[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        std::tm tm{};
        localtime_r(&t, &tm);
        char buf[32];
        std::snprintf(buf, sizeof buf, "%s %s %02d %02d:%02d:%02d %04d", d[tm.tm_wday],
                      m[tm.tm_mon], tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                      tm.tm_year + 1900);
        return std::string(buf);
    };
    bool matched = false;
    for (std::time_t t = before; t <= after && !matched; ++t)
        matched = text(t) == date;
    EXPECT_TRUE(matched) << date << " not within " << text(before) << " .. " << text(after);
    written.replace(from, 24, expected.substr(from, 24));
}

class Golden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, WritesExpectedBytes)
{
    const auto& c = GetParam();
    qvtest::WriterPlugin plugin(c.library);
    ASSERT_TRUE(plugin.Loaded()) << plugin.Error();
    const auto seqs = qvtest::ReadFixture(kData + c.fixture + ".tsv");
    ASSERT_FALSE(seqs.empty());
    qvtest::TempDir dir;
    const std::string out = dir.File(std::string("out.") + c.ext);

    const std::time_t before = std::time(nullptr);
    // Without options a save takes the default layout, as through the entry with them.
    ASSERT_EQ(c.seed ? plugin.SaveWith(out, seqs, true) : plugin.Save(out, seqs), 1);
    const std::time_t after = std::time(nullptr);

    std::string written = qvtest::ReadFile(out);
    const std::string expected =
        qvtest::ReadFile(kData + c.fixture + (c.seed ? ".seed." : ".") + c.ext);
    ASSERT_FALSE(expected.empty());
    if (std::string(c.ext) == "msf")
        CheckAndMaskDate(written, expected, before, after);
    EXPECT_EQ(written, expected);
    // Only the file itself is left in the directory.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{std::string("out.") + c.ext});
}

INSTANTIATE_TEST_SUITE_P(Writers, Golden, ::testing::ValuesIn(kGolden), [](const auto& info) {
    return std::string(info.param.library) + "_" + info.param.fixture +
           (info.param.seed ? "_seed" : "");
});

TEST(GoldenTable, HasARowForEachBuiltWriter)
{
    qvtest::ExpectRowForEach(qvtest::kBuiltWriters, kGolden, "the golden cases");
}

}  // namespace
