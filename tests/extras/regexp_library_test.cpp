// Loads the built regexp.so and checks its syntax, caseless matching, positions, invalid
// patterns and that a runaway pattern gives up instead of hanging.
#include "regexp_api.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

class RegexpLibrary : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        handle = dlopen(QV_BIN_DIR "/regexp.so", RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        set = reinterpret_cast<SetExpressionFn>(dlsym(handle, "SetExpression"));
        find = reinterpret_cast<FindExpressionFn>(dlsym(handle, "FindExpression"));
        setReporting =
            reinterpret_cast<SetExpressionReportingFn>(dlsym(handle, "SetExpressionReporting"));
        findIn = reinterpret_cast<FindExpressionInFn>(dlsym(handle, "FindExpressionIn"));
    }
    static void TearDownTestSuite()
    {
        if (handle)
            dlclose(handle);
        handle = nullptr;
    }
    void SetUp() override
    {
        ASSERT_NE(set, nullptr);
        ASSERT_NE(find, nullptr);
    }
    static inline void* handle = nullptr;
    static inline SetExpressionFn set = nullptr;
    static inline FindExpressionFn find = nullptr;
    static inline SetExpressionReportingFn setReporting = nullptr;
    static inline FindExpressionInFn findIn = nullptr;
};

struct MatchCase {
    const char* pattern;
    const char* text;
    int index;   // expected result of FindExpression
    int length;  // expected match length when index >= 0
};

TEST_F(RegexpLibrary, FindsFirstMatchWithPositionAndLength)
{
    const MatchCase cases[] = {
        // plain text and positions
        {"GLY", "AAGLYGLY", 2, 3},
        {"A", "A", 0, 1},
        {"W", "ACDEFGHIKLMNPQRSTVWY", 18, 1},
        {"Q", "ACDEF", -1, 0},
        // caseless both ways: lower pattern on upper text and upper pattern on lower text
        {"gly", "XXGLY", 2, 3},
        {"GLY", "xxgly", 2, 3},
        {"[a-c]+", "XXBCAZ", 2, 3},
        // Perl escapes keep their case-dependent meaning
        {"\\d+", "AB123C", 2, 3},
        {"\\D+", "12AB3", 2, 2},
        {"\\w+", "--KL-", 2, 2},
        {"\\W", "KL-M", 2, 1},
        {"\\s", "AB C", 2, 1},
        // classes, negation, alternation, quantifiers, anchors
        {"[^A-]+", "A-A-KLM-", 4, 3},
        {"C(Y|W)S", "ACWSACYS", 1, 3},
        {"HIS|GLU", "AAGLUHIS", 2, 3},
        {"G.{2}K", "AAGSTKA", 2, 4},
        {"N[^P][ST]", "NPSNAT", 3, 3},
        {"A-*C", "XA--CD", 1, 4},
        {"^K", "AK", -1, 0},
        {"K$", "KAK", 2, 1},
        {"(?=C)CD", "ACD", 1, 2},
        // greedy versus lazy
        {"A.*C", "ABCBC", 0, 5},
        {"A.*?C", "ABCBC", 0, 3},
        // a match must hold a character: patterns that could match empty find the first
        // non-empty match instead
        {"K*", "AKKA", 1, 2},
        {"X?", "AB", -1, 0},
        {"", "ABC", -1, 0},
        // empty text
        {"A", "", -1, 0},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(std::string("pattern ") + c.pattern + " in " + c.text);
        EXPECT_EQ(set(c.pattern), 1);
        int length = -7;
        EXPECT_EQ(find(c.text, &length), c.index);
        EXPECT_EQ(length, c.index >= 0 ? c.length : -7);
    }
}

TEST_F(RegexpLibrary, InvalidPatternFindsNothingUntilValidOneIsSet)
{
    const char* invalid[] = {"(AB", "[A-", "A{2,1}", "*A", "\\", "(?<n>A)(?<n>B)"};
    for (const char* pattern : invalid) {
        SCOPED_TRACE(pattern);
        ASSERT_EQ(set("A"), 1);
        EXPECT_EQ(set(pattern), -1);
        int length = -7;
        // the earlier valid pattern must not linger
        EXPECT_EQ(find("AAA", &length), -1);
        EXPECT_EQ(length, -7);
    }
    EXPECT_EQ(set(nullptr), -1);
    EXPECT_EQ(find("AAA", nullptr), -1);
    ASSERT_EQ(set("A"), 1);
    EXPECT_EQ(find(nullptr, nullptr), -1);
    EXPECT_EQ(find("BAB", nullptr), 1);  // a null length pointer is allowed
}

TEST_F(RegexpLibrary, PatternStaysSetAcrossSearches)
{
    ASSERT_EQ(set("K+"), 1);
    const struct {
        const char* text;
        int index;
        int length;
    } cases[] = {{"AKK", 1, 2}, {"KA", 0, 1}, {"AAA", -1, 0}, {"AAAAK", 4, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int length = -1;
        EXPECT_EQ(find(c.text, &length), c.index);
        if (c.index >= 0) {
            EXPECT_EQ(length, c.length);
        }
    }
}

TEST_F(RegexpLibrary, SearchesAPartOfALongerTextAsATextOfItsOwn)
{
    ASSERT_NE(findIn, nullptr);
    // The row and the part searched: the part begins and ends where it is cut, as the same
    // characters copied into a text of their own would.
    const std::string row = "PANPFATPLEILPEWYLYPVF";
    const struct {
        const char* pattern;
        int from, length;
        int index, matchLength;  // in the part
    } cases[] = {
        {"PEW", 0, 21, 12, 3},     {"PEW", 0, 14, -1, 0},  // the part ends before W
        {"^P", 7, 10, 0, 1},                               // the part starts at P
        {"^P", 6, 10, -1, 0},                              // T starts it
        {"L$", 6, 5, -1, 0},                               // TPLEI ends with I, not L
        {"I$", 6, 5, 4, 1},                                // the part ends with I
        {"(?<=T)P", 7, 10, -1, 0},                         // T lies before the part
        {"(?<=T)P", 6, 10, 1, 1},  {"F\\z", 0, 5, 4, 1},
        {"lei", 7, 13, 1, 3},  // caseless, in the middle
        {"Y.*", 15, 6, 0, 6},  // greedy to the end of the part only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " from " + std::to_string(c.from));
        ASSERT_EQ(set(c.pattern), 1);
        int length = -7;
        EXPECT_EQ(findIn(row.data() + c.from, c.length, &length), c.index);
        EXPECT_EQ(length, c.index >= 0 ? c.matchLength : -7);
        // The two-entry search on a copy of the part agrees.
        const std::string part = row.substr(size_t(c.from), size_t(c.length));
        int copyLength = -7;
        EXPECT_EQ(find(part.c_str(), &copyLength), c.index);
        EXPECT_EQ(copyLength, length);
    }
    // A NUL inside the part is a character like any other; bad arguments find nothing.
    ASSERT_EQ(set("A.B"), 1);
    const char withNul[] = {'K', 'A', '\0', 'B', 'K'};
    EXPECT_EQ(findIn(withNul, 5, nullptr), 1);
    EXPECT_EQ(findIn(withNul, -1, nullptr), -1);
    EXPECT_EQ(findIn(nullptr, 3, nullptr), -1);
    EXPECT_EQ(findIn(withNul, 0, nullptr), -1);
}

TEST_F(RegexpLibrary, InvalidPatternReportsOffsetAndReason)
{
    ASSERT_NE(setReporting, nullptr);
    const struct {
        const char* pattern;
        int offset;
        const char* reason;  // the start of PCRE2's message
    } cases[] = {
        {"(AB", 3, "missing closing parenthesis"}, {"[A-", 3, "missing terminating ]"},
        {"A{2,1}", 5, "numbers out of order"},     {"*A", 0, "quantifier does not follow"},
        {"KK\\", 3, "\\ at end of pattern"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        // Twice: the second time the kept result of the first is reported.
        for (int again = 0; again < 2; ++again) {
            int offset = -7;
            char message[128] = "unchanged";
            EXPECT_EQ(setReporting(c.pattern, &offset, message, int(sizeof message)), -1);
            EXPECT_EQ(offset, c.offset);
            EXPECT_EQ(std::string(message).rfind(c.reason, 0), 0u) << message;
            EXPECT_EQ(find("AAB", nullptr), -1);
        }
    }
    // A cut message stays NUL-terminated; null out-parameters are allowed.
    char tiny[8];
    EXPECT_EQ(setReporting("(", nullptr, tiny, int(sizeof tiny)), -1);
    EXPECT_LT(std::string(tiny).size(), sizeof tiny);
    EXPECT_EQ(setReporting("(", nullptr, nullptr, 0), -1);
    // A valid pattern through the same entry, then through the old one: same searches.
    int offset = -7;
    EXPECT_EQ(setReporting("W[YF]", &offset, nullptr, 0), 1);
    EXPECT_EQ(offset, -7);
    EXPECT_EQ(find("PEWF", nullptr), 2);
    EXPECT_EQ(set("W[YF]"), 1);
    EXPECT_EQ(find("PEWY", nullptr), 2);
}

TEST_F(RegexpLibrary, RunawayBacktrackingGivesUpWithoutMatch)
{
    // Each pattern backtracks exponentially on a text it cannot match; the call must come
    // back (no timing is asserted) and report no match.
    const std::string longA(5000, 'A');
    const std::string text = longA + "B";
    const char* patterns[] = {"(a+)+$", "(A|AA)+$", "(A*)*C", "^(\\w+\\s?)*$"};
    for (const char* pattern : patterns) {
        SCOPED_TRACE(pattern);
        ASSERT_EQ(set(pattern), 1);
        int length = -7;
        EXPECT_EQ(find((pattern[0] == '^' ? text + "!" : text).c_str(), &length), -1);
        EXPECT_EQ(length, -7);
    }
    // the library stays usable afterwards
    ASSERT_EQ(set("B"), 1);
    EXPECT_EQ(find(text.c_str(), nullptr), 5000);
}

TEST_F(RegexpLibrary, FindsMatchesDeepInLongRows)
{
    // a row of the editor's maximal length: a match at its very end is still found
    std::string row(32766, 'A');
    row += "W";
    const MatchCase cases[] = {
        {"W", row.c_str(), 32766, 1},
        {"A+W", row.c_str(), 0, 32767},
        {"(?:A-?)+W", row.c_str(), 0, 32767},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.pattern);
        ASSERT_EQ(set(c.pattern), 1);
        int length = 0;
        EXPECT_EQ(find(c.text, &length), c.index);
        EXPECT_EQ(length, c.length);
    }
}

TEST(RegexpUnload, UnloadsWithPatternSetAndReloadsFresh)
{
    // The Find dialog loads the library when it opens and frees it when it closes; the kept
    // pattern must be released on unload and not survive into the next opening. A private
    // copy makes every dlclose a real unload.
    char dir[] = "/tmp/qv-regexp-test-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string copy = std::string(dir) + "/regexp.so";
    std::filesystem::copy_file(QV_BIN_DIR "/regexp.so", copy);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        void* h = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(h, nullptr) << dlerror();
        auto set = reinterpret_cast<SetExpressionFn>(dlsym(h, "SetExpression"));
        auto find = reinterpret_cast<FindExpressionFn>(dlsym(h, "FindExpression"));
        ASSERT_TRUE(set && find);
        EXPECT_EQ(find("AAA", nullptr), -1) << "no pattern set in a fresh library";
        EXPECT_EQ(set("A+"), 1);
        EXPECT_EQ(find("BAA", nullptr), 1);
        ASSERT_EQ(dlclose(h), 0);
        EXPECT_EQ(dlopen(copy.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << "still loaded";
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
