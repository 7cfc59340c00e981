// TextString: bounds of CharAt, field splitting, substrings, in-place edits and buffers.
#include <gtest/gtest.h>

#include <cstring>

#include "text_string.h"

using qv::TextString;

TEST(TextString, CharAtNeverLeavesTheText)
{
    TextString s("abc");
    TextString other("xyz");
    // Compares addresses: a valid index must point into the string's own buffer, not to a copy.
    EXPECT_EQ(s.CharAt(0), s.c_str());
    EXPECT_EQ(*s.CharAt(2), 'c');
    // Length gives the string's own terminating NUL.
    EXPECT_EQ(s.CharAt(3), s.c_str() + 3);
    EXPECT_EQ(*s.CharAt(3), '\0');
    // Just below, just above and far outside the valid range 0 to 3.
    for (int i : {-1, 4, 1000, -100000}) {
        const char* p = s.CharAt(i);
        EXPECT_EQ(*p, '\0') << i;
        EXPECT_TRUE(p < s.c_str() || p > s.c_str() + 3) << "index " << i << " points into the text";
        // Two strings give the same address for the same bad index, which proves the NUL belongs
        // to neither of them.
        EXPECT_EQ(p, other.CharAt(i)) << "out-of-range NUL is shared, not the string's own";
    }
    TextString empty;
    EXPECT_EQ(*empty.CharAt(0), '\0');
    EXPECT_EQ(empty.At(1), '\0');
}

TEST(TextString, Field)
{
    // Fields count from 1. In "A,,C" field 2 is the empty text between the commas and field 3 is
    // "C". A number below 1 or past the last field empties the string.
    struct Case {
        const char* text;
        int n;
        char sep;
        const char* expect;
    } cases[] = {
        {"SIMSCORE.DLL,SimilPAM&250,Ctrl+2", 3, ',', "Ctrl+2"},
        {"SIMSCORE.DLL,SimilPAM&250,Ctrl+2", 1, ',', "SIMSCORE.DLL"},
        {"A,,C", 2, ',', ""},
        {"A,,C", 3, ',', "C"},
        {"A,B", 4, ',', ""},
        {"A,B", 3, ',', ""},  // the text reads as "A,B," so there is no third field
        {"A,B,", 2, ',', "B"},
        {"A,B,", 3, ',', ""},
        {",B", 1, ',', ""},
        {"A", 1, ',', "A"},
        {"", 1, ',', ""},
        {"A,B", 0, ',', ""},
        {"A,B", -1, ',', ""},
        {"rdmsf.so,*.msf", 2, ',', "*.msf"},
        {"a b;c", 2, ';', "c"},
    };
    for (const Case& c : cases) {
        // Field replaces the string by the chosen part, so each case starts from a new one.
        TextString s(c.text);
        s.Field(c.n, c.sep);
        EXPECT_EQ(s.str(), c.expect) << "Field(" << c.n << ") of \"" << c.text << "\"";
    }
}

TEST(TextString, Substrings)
{
    const TextString abc("abc");
    // A start outside the text gives an empty result, while a count that is too long is cut at the
    // end: Mid(1,10) of "abc" is "bc".
    struct Case {
        const char* what;
        TextString got;
        const char* expect;
    } cases[] = {
        {"Mid(5,3)", abc.Mid(5, 3), ""},     {"Mid(3,1)", abc.Mid(3, 1), ""},
        {"Mid(1,10)", abc.Mid(1, 10), "bc"}, {"Mid(1,1)", abc.Mid(1, 1), "b"},
        {"Mid(0,0)", abc.Mid(0, 0), ""},     {"Mid(-1,2)", abc.Mid(-1, 2), ""},
        {"Mid(1)", abc.Mid(1), "bc"},        {"Mid(3)", abc.Mid(3), ""},
        {"Right(10)", abc.Right(10), "abc"}, {"Right(2)", abc.Right(2), "bc"},
        {"Right(0)", abc.Right(0), ""},      {"Left(2)", abc.Left(2), "ab"},
        {"Left(10)", abc.Left(10), "abc"},   {"Left(-1)", abc.Left(-1), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got.str(), c.expect) << c.what;
    // The calls above return new strings and must leave the source alone.
    EXPECT_EQ(abc.str(), "abc");
}

TEST(TextString, InPlaceEdits)
{
    enum Op { Erase, Insert, InsertChar, Replace };
    // pos and count are read only by the operations that take them, a is the inserted or searched
    // text and b the replacement. Erase and Insert treat a position past the end differently:
    // Erase changes nothing, Insert appends. Replace goes once from left to right, so "aaaa" with
    // "aa" to "a" has two matches and gives "aa"; searching the result again would leave "a". An
    // empty search text matches nothing, and a null replacement deletes the matches.
    struct Case {
        const char* text;
        Op op;
        int pos, count;
        const char* a;
        const char* b;
        const char* expect;
    } cases[] = {
        {"abcdef", Erase, 0, 0, nullptr, nullptr, ""},  // both 0 empties the string
        {"abcdef", Erase, 1, 2, nullptr, nullptr, "adef"},
        {"abcdef", Erase, 4, 10, nullptr, nullptr, "abcd"},
        {"abcdef", Erase, 6, 1, nullptr, nullptr, "abcdef"},
        {"abcdef", Erase, 10, 1, nullptr, nullptr, "abcdef"},
        {"abcdef", Erase, 2, 0, nullptr, nullptr, "abcdef"},
        {"abcdef", Erase, -1, 2, nullptr, nullptr, "abcdef"},
        {"abef", Insert, 2, 0, "cd", nullptr, "abcdef"},
        {"abc", Insert, 0, 0, "x", nullptr, "xabc"},
        {"abc", Insert, 3, 0, "x", nullptr, "abcx"},
        {"abc", Insert, 99, 0, "x", nullptr, "abcx"},
        {"abc", Insert, 1, 0, nullptr, nullptr, "abc"},
        {"abc", InsertChar, 1, 0, "-", nullptr, "a-bc"},
        {"", InsertChar, 5, 0, "-", nullptr, "-"},
        {"aaa", Replace, 0, 0, "a", "bb", "bbbbbb"},  // inserted text is not searched again
        {"abcabc", Replace, 0, 0, "bc", "", "aa"},
        {"aaaa", Replace, 0, 0, "aa", "a", "aa"},
        {"abc", Replace, 0, 0, "", "x", "abc"},
        {"abc", Replace, 0, 0, "x", "y", "abc"},
        {"a,b,c", Replace, 0, 0, ",", nullptr, "abc"},
    };
    for (const Case& c : cases) {
        TextString s(c.text);
        switch (c.op) {
        case Erase: s.Erase(c.pos, c.count); break;
        case Insert: s.Insert(c.pos, c.a); break;
        // Takes a single character, so only the first one of the case's text is used.
        case InsertChar: s.InsertChar(c.pos, c.a[0]); break;
        case Replace: s.Replace(c.a, c.b); break;
        }
        EXPECT_EQ(s.str(), c.expect) << "op " << c.op << " on \"" << c.text << "\" pos " << c.pos;
        // The stored length must agree with the NUL after every edit, not just the characters.
        EXPECT_EQ(s.Length(), static_cast<int>(std::strlen(c.expect)));
    }
}

TEST(TextString, FindAndStrip)
{
    // "ab" occurs at 0 and 4, so the search below must report the first one.
    TextString s("ab-cab");
    EXPECT_EQ(s.Find('-'), 2);
    EXPECT_EQ(s.Find('z'), -1);
    EXPECT_EQ(s.FindText("ab"), 0);
    EXPECT_EQ(s.FindText("ca"), 3);
    EXPECT_EQ(s.FindText("AB"), -1);
    EXPECT_EQ(s.FindText(nullptr), -1);

    struct Case {
        const char* text;
        const char* all;
        const char* left;
        const char* right;
    } cases[] = {
        {" \t a b \r\n", "ab", "a b \r\n", " \t a b"},
        {"\v\fx\v\f", "x", "x\v\f", "\v\fx"},
        {"   ", "", "", ""},
        {"", "", "", ""},
        {"nochange", "nochange", "nochange", "nochange"},
    };
    for (const Case& c : cases) {
        // Three copies, because each strip call changes its string in place.
        TextString a(c.text), l(c.text), r(c.text);
        a.StripAll();
        l.StripLeft();
        r.StripRight();
        EXPECT_EQ(a.str(), c.all);
        EXPECT_EQ(l.str(), c.left);
        EXPECT_EQ(r.str(), c.right);
    }
}

TEST(TextString, BufferAndSetLength)
{
    TextString empty;
    // Writing through this pointer does not update the length; SetLength must follow before the
    // string is used again.
    char* p = empty.Buffer();
    ASSERT_NE(p, nullptr);
    // Fills the room without a NUL, so the length found later can only come from the copy on the
    // next line.
    std::memset(p, 'x', 255);  // room for 256 characters when empty
    std::strcpy(p, "hello");
    // With no argument the length is taken up to the first NUL, here 5, and the x's behind it are
    // ignored.
    empty.SetLength();
    EXPECT_EQ(empty.str(), "hello");
    EXPECT_EQ(empty.Length(), 5);

    TextString kept("abc");
    p = kept.Buffer();  // n = 0 on a non-empty string: the current length, contents kept
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p, "abc");
    p[0] = 'A';
    kept.SetLength();
    EXPECT_EQ(kept.str(), "Abc");

    TextString grown("abc");
    // Asking for more room keeps the old text, so the next copy can continue at offset 3.
    p = grown.Buffer(100);
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p, "abc");
    std::strcpy(p + 3, "defgh");
    // The buffer now holds "abcdefgh", 8 characters, and is cut to 5.
    grown.SetLength(5);  // min(5, length up to the NUL)
    EXPECT_EQ(grown.str(), "abcde");
    p = grown.Buffer(10);
    std::strcpy(p, "xy");
    grown.SetLength(5);  // the NUL comes first
    EXPECT_EQ(grown.str(), "xy");
}

TEST(TextString, ConstructionAssignmentAndFlag)
{
    // The cast picks the constructor for text; null counts as an empty string, as it does for
    // Append and Assign below.
    EXPECT_EQ(TextString(static_cast<const char*>(nullptr)).Length(), 0);
    EXPECT_EQ(TextString('-', 4).str(), "----");
    EXPECT_EQ(TextString('-', 0).str(), "");
    EXPECT_EQ(TextString('-', -3).str(), "");

    TextString src("data");
    // The flag travels with the text, both when copying and through Assign.
    src.SetFlag(7);
    TextString copy(src);
    EXPECT_EQ(copy.Flag(), 7);
    TextString assigned;
    assigned.Assign(src);
    EXPECT_EQ(assigned.Flag(), 7);
    EXPECT_EQ(assigned.str(), "data");

    TextString s("ab");
    // Source and target share one buffer here, so Append has to cope with its argument changing or
    // moving while it grows: "ab" must become "abab".
    s.Append(s);  // appending to itself
    s.Append('c');
    s.Append(static_cast<const char*>(nullptr));
    EXPECT_EQ(s.str(), "ababc");
    // Fill replaces the old text instead of adding to it.
    s.Fill('z', 3);
    EXPECT_EQ(s.str(), "zzz");
    s.Assign(static_cast<const char*>(nullptr));
    EXPECT_TRUE(s.IsEmpty());
}
