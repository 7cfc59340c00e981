// Numbers as text with thousands separators and the lenient reverse parse.
#include <gtest/gtest.h>

#include <climits>

#include "numbers.h"

using qv::NumberToText;
using qv::TextToNumber;

// Checks the conversion between long values and grouped decimal text in both directions, mostly
// through tables of cases. The first two tests pin each direction on its own, up to the limits of
// long, and the last feeds the text of one function into the other, so both must agree on the
// default separator. The expected texts for LONG_MAX and LONG_MIN hold for a 64-bit long.
TEST(Numbers, NumberToText)
{
    struct Case {
        long value;
        const char* sep;
        const char* expect;
    } cases[] = {
        {0, ",", "0"},
        {999, ",", "999"},
        {-999, ",", "-999"},
        {1000, ",", "1,000"},
        {1234, ",", "1,234"},
        {123456, ",", "123,456"},
        {-1234567, ",", "-1,234,567"},
        {1234567, ".", "1.234.567"},
        {1234567, nullptr, "1234567"},
        {1234567, "", "1234567"},
        {32767, ",", "32,767"},
        {LONG_MAX, ",", "9,223,372,036,854,775,807"},
        {LONG_MIN, ",", "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberToText(c.value, c.sep).str(), c.expect) << c.value;
    EXPECT_EQ(NumberToText(INT_MIN).str(), "-2,147,483,648");
    EXPECT_EQ(NumberToText(1234).str(), "1,234");
}

TEST(Numbers, TextToNumber)
{
    // Parsing stops at the first character that does not fit and keeps the number read so far:
    // 12abc gives 12, and 1,234 without a separator gives 1. Text without a usable number gives 0,
    // and values beyond long are clamped to its limits.
    struct Case {
        const char* text;
        const char* sep;
        long expect;
    } cases[] = {
        {"1,234", ",", 1234},
        {" - 1 , 2 3 4 ", ",", -1234},
        {"+5", ",", 5},
        {"12abc", ",", 12},
        {"12.5", ",", 12},
        {"abc", ",", 0},
        {"", ",", 0},
        {"-", ",", 0},
        {"--5", ",", 0},
        {"1.234.567", ".", 1234567},
        {"1,234", nullptr, 1},
        {"9,223,372,036,854,775,807", ",", LONG_MAX},
        {"99999999999999999999", ",", LONG_MAX},
        {"-9223372036854775808", ",", LONG_MIN},
        {"-99999999999999999999", ",", LONG_MIN},
        {nullptr, ",", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextToNumber(c.text, c.sep), c.expect) << (c.text ? c.text : "(null)");
}

TEST(Numbers, RoundTrip)
{
    for (long v : {0L, 7L, -7L, 999L, 1000L, -1000L, 65535L, 1234567L, -32768L, LONG_MAX, LONG_MIN})
        EXPECT_EQ(TextToNumber(NumberToText(v).c_str()), v) << v;
}
