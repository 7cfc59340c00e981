// The user's RGB schemes as the settings write them, which name means which scheme, and the
// letter colour that keeps its contrast on each background.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <string>

#include "residue_schemes.h"

using namespace qv;

namespace {

TEST(ResidueSchemes, UserSchemeValues)
{
    struct Expect {
        char letter;
        bool coloured;
        Rgb colour;
    };
    struct Case {
        const char* what;
        const char* value;
        bool read;
        int threshold;
        std::vector<Expect> letters;
    };
    const Case cases[] = {
        {"groups in both colour forms",
         "DE #e62814; kr 30,80,230",
         true,
         0,
         {{'D', true, {230, 40, 20}},
          {'e', true, {230, 40, 20}},
          {'K', true, {30, 80, 230}},
          {'A', false, {}}}},
        {"a threshold and a later group winning",
         "threshold 40 ; AV 1,2,3; V #0A0B0C",
         true,
         40,
         {{'A', true, {1, 2, 3}}, {'V', true, {10, 11, 12}}}},
        {"unreadable items skipped",
         "W 300,0,0; Y #12345; F 1,2; G 9,9,9; threshold 101",
         true,
         0,
         {{'W', false, {}}, {'Y', false, {}}, {'F', false, {}}, {'G', true, {9, 9, 9}}}},
        {"nothing readable", "just words; ;", false, 0, {}},
    };
    for (const Case& c : cases) {
        ResidueScheme s;
        ASSERT_EQ(ParseUserScheme("Mine", c.value, s), c.read) << c.what;
        if (!c.read)
            continue;
        EXPECT_EQ(s.name, "Mine") << c.what;
        EXPECT_EQ(s.threshold, c.threshold) << c.what;
        for (const Expect& e : c.letters) {
            const size_t at = size_t(std::toupper(static_cast<unsigned char>(e.letter)) - 'A');
            EXPECT_EQ(s.coloured[at], e.coloured) << c.what << ": " << e.letter;
            if (e.coloured) {
                EXPECT_EQ(s.colour[at], e.colour) << c.what << ": " << e.letter;
            }
        }
    }
    // What the painter asks: a colour for a coloured letter, none for the rest.
    ResidueScheme s;
    ASSERT_TRUE(ParseUserScheme("Mine", "DE #e62814", s));
    Rgb got;
    EXPECT_TRUE(SchemeBackground(s, 'd', 3, nullptr, got));
    EXPECT_EQ(got, (Rgb{230, 40, 20}));
    EXPECT_FALSE(SchemeBackground(s, 'K', 3, nullptr, got));
    EXPECT_FALSE(SchemeBackground(s, '-', 3, nullptr, got));
}

TEST(ResidueSchemes, NamesFromTheSettings)
{
    const std::string path = testing::TempDir() + "residue_schemes_test.ini";
    {
        std::ofstream f(path);
        f << "[EditColouring]\nZappo=00000000000000000000\nCharge=00330020200000200000\n"
             "[UserColourSchemes]\nCharge=DE #ff0000\nMy Own=W #00ff00\n";
    }
    LoadUserSchemes(path);
    struct Case {
        const char* name;
        const char* found;  // the scheme's own name, or nullptr: the digits (or nobody)
    };
    const Case cases[] = {
        {"Zappo", nullptr},          // a digit scheme of that name wins over the built-in one
        {"Charge", nullptr},         // and over a user scheme
        {"my own", "My Own"},        // case ignored
        {"clustal x", "Clustal X"},  // built in
        {"Rainbow", nullptr},       {"", nullptr},
    };
    for (const Case& c : cases) {
        const ResidueScheme* s = FindResidueScheme(c.name);
        EXPECT_EQ(s ? s->name : std::string("(none)"), c.found ? c.found : "(none)") << c.name;
    }
    std::remove(path.c_str());
    LoadUserSchemes(path);  // a missing file: no user or digit schemes
    EXPECT_NE(FindResidueScheme("Zappo"), nullptr);
}

TEST(ResidueSchemes, LetterContrast)
{
    struct Case {
        Rgb back;
        Rgb letter;
    };
    const Case cases[] = {
        {{0, 0, 255}, {255, 255, 255}},   // Kyte-Doolittle's arginine
        {{240, 21, 5}, {0, 0, 0}},        // Clustal X red: black has the higher contrast
        {{128, 160, 240}, {0, 0, 0}},     // Clustal X blue
        {{30, 30, 30}, {255, 255, 255}},  // a dark theme's plain cell
        {{255, 255, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContrastingLetter(c.back), c.letter)
            << int(c.back.r) << "," << int(c.back.g) << "," << int(c.back.b);
}

}  // namespace
