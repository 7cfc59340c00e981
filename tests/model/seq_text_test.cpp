// Row text values: independence of copies, implied end gaps, bounds.
#include <gtest/gtest.h>

#include "seq_text.h"

using qv::SeqText;

// Checks the value type that holds one row's letters. Copies share storage until one of them is
// changed, and a change to one must not show in the other. Resizing upward adds gaps at the end,
// reading outside the text gives NUL, and equality depends on the resulting text, not on how it
// was reached.
TEST(SeqText, CopiesAreIndependentValues)
{
    SeqText a("AC-DE");
    SeqText b = a;
    EXPECT_TRUE(a.SharesStorageWith(b));
    b.Insert(2, 'W');
    b.Resize(9);
    EXPECT_EQ(a.str(), "AC-DE");
    EXPECT_EQ(b.str(), "ACW-DE---");
    SeqText c = b;
    c.Resize(3);
    c.Set(0, 'x');
    EXPECT_EQ(b.str(), "ACW-DE---");
    EXPECT_EQ(c.str(), "xCW");
}

TEST(SeqText, ReadingOutsideGivesNul)
{
    SeqText a("AB");
    EXPECT_EQ(a[-1], '\0');
    EXPECT_EQ(a[2], '\0');
    a.Resize(4);
    EXPECT_EQ(a[3], '-');
    EXPECT_EQ(a[4], '\0');
}

TEST(SeqText, ContentEndAndEqualityAcrossRepresentations)
{
    struct Case {
        const char* text;
        int padTo;
        int cutTo;
        const char* expect;
        int contentEnd;
    } cases[] = {
        {"AC--", 6, 6, "AC----", 2}, {"AC--", 6, 3, "AC-", 2}, {"AC-D", 4, 2, "AC", 2},
        {"----", 8, 1, "-", 0},      {"", 2, 2, "--", 0},      {"A-C", 5, 0, "", 0},
    };
    for (const auto& c : cases) {
        SeqText t(c.text);
        // Padding before cutting exercises both directions: "AC--" grows to "AC----", then a cut
        // to 3 leaves "AC-" with its content still ending at 2.
        t.Resize(c.padTo);
        t.Resize(c.cutTo);
        EXPECT_EQ(t.str(), c.expect) << c.text;
        EXPECT_EQ(t.ContentEnd(), c.contentEnd) << c.text;
        EXPECT_TRUE(t == SeqText(c.expect)) << c.text;
        EXPECT_FALSE(t == SeqText(std::string(c.expect) + "A")) << c.text;
    }
    EXPECT_FALSE(SeqText("AC-") == SeqText("ACx"));
    EXPECT_FALSE(SeqText("ac") == SeqText("AC"));
}
