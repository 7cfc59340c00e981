// Fonts, switches, colour schemes and colour tables read from a real settings file.
#include "alignment_doc.h"
#include "colour_tables.h"
#include "edit_settings.h"
#include "residue_schemes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace qv {
namespace {

std::string WriteIni(const std::string& text)
{
    static int n = 0;
    const auto path = std::filesystem::temp_directory_path() /
                      ("qv_paint_" + std::to_string(getpid()) + "_" + std::to_string(n++) + ".ini");
    std::ofstream(path) << text;
    return path.string();
}

struct FontCase {
    const char* text;
    FontDesc expected;
};

TEST(EditSettings, FontText)
{
    const FontCase cases[] = {
        {"", {"Courier", 0, false, false}},
        {"Courier,13,0,0", {"Courier", 13, false, false}},
        {"Courier New,16,1,1", {"Courier New", 16, true, true}},
        {"Mono", {"Mono", 0, false, false}},
        {"Mono,abc,x,2", {"Mono", 0, false, true}},
        {",12,1,0", {"Courier", 12, true, false}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseFontText(c.text), c.expected) << c.text;
    }
    EXPECT_EQ(FontText({"Courier New", 16, true, true}), "Courier New,16,1,1");
}

TEST(EditSettings, FontsAndSwitchesFromTheFile)
{
    const std::string ini =
        WriteIni("[EditWindow]\nFont=Courier New,16,1,1\nPrintFont=Mono,10,0,0\nConservative=1\n"
                 "Colouring=2\nOnlyUpper=0\nAddGaps=-1\nExtModShortCut=1\nShowConsensus=1\n"
                 "EditColouring=Short\n[EditColouring]\nShort=987\nOther=11111111111111111111\n");
    FontDesc screen, print;
    LoadFonts(ini, screen, print);
    EXPECT_EQ(screen, (FontDesc{"Courier New", 16, true, true}));
    EXPECT_EQ(print, (FontDesc{"Mono", 10, false, false}));

    AlignmentDoc doc(std::vector<std::string>{"AC"}, std::vector<std::string>{"a"});
    doc.SetInsertEnable(1);
    doc.SetDeleteEnable(1);
    bool shortcut = false;
    LoadSwitches(doc, ini, shortcut);
    EXPECT_EQ(doc.bViewDiff(), 1);
    EXPECT_EQ(doc.bColouring(), 1);
    EXPECT_EQ(doc.bOnlyUpper(), 0);
    EXPECT_EQ(doc.bAddGaps(), 0);
    EXPECT_TRUE(shortcut);
    EXPECT_EQ(doc.bShowConsensus(), 1);
    EXPECT_EQ(doc.bInsertEnable(), 0);
    EXPECT_EQ(doc.bDeleteEnable(), 0);
    EXPECT_EQ(doc.sSchemeName(), "Short");
    // A short scheme sets only the first letters; the rest get colour number 0.
    EXPECT_EQ(doc.aLetterColour()[0], 9);
    EXPECT_EQ(doc.aLetterColour()[1], 8);
    EXPECT_EQ(doc.aLetterColour()[2], 7);
    EXPECT_EQ(doc.aLetterColour()[3], 0);
    // An unknown scheme leaves the colours as they were.
    EXPECT_FALSE(LoadSchemeColours(doc, ini, "Missing"));
    EXPECT_EQ(doc.aLetterColour()[0], 9);
    std::remove(ini.c_str());
}

TEST(EditSettings, MissingFileGivesDefaults)
{
    FontDesc screen{"X", 5, true, true}, print;
    LoadFonts("/nonexistent/quiravo.ini", screen, print);
    EXPECT_EQ(screen, FontDesc{});
    AlignmentDoc doc(std::vector<std::string>{"AC"}, std::vector<std::string>{"a"});
    doc.SetColouring(1);
    bool shortcut = true;
    LoadSwitches(doc, "/nonexistent/quiravo.ini", shortcut);
    EXPECT_EQ(doc.bColouring(), 0);
    EXPECT_FALSE(shortcut);
    EXPECT_EQ(doc.sSchemeName(), "");
}

TEST(ColourTables, SettingsReplaceOnlyTheGivenEntries)
{
    const std::string ini =
        WriteIni("[ColorScheme]\nColorFore3=1,2,3\nColorBack9=256,257,-1\nColorBack0=\n");
    LoadColourTables(ini);
    EXPECT_EQ(aForeColour[3], (Rgb{1, 2, 3}));
    EXPECT_EQ(aBackColour[9], (Rgb{0, 1, 255}));
    EXPECT_EQ(aBackColour[0], (Rgb{0, 255, 0}));  // empty value keeps the built-in colour
    EXPECT_EQ(aForeColour[6], (Rgb{255, 0, 0}));
    ResetColourTables();
    EXPECT_EQ(aForeColour[3], (Rgb{0, 0, 0}));
    std::remove(ini.c_str());
}

// The built-in table draws red letters on grey (colour 6), green (7), cyan (8) and blue (9).
// LetterContrast moves only the ones that do not read towards black or white, and keeps them
// red; without the switch every colour is the table's own.
TEST(EditSettings, LetterContrastMendsOnlyLettersThatDoNotRead)
{
    struct Case {
        const char* settings;
        int colour;
        bool moved;
    };
    const Case cases[] = {
        {"", 6, false},
        {"", 9, false},
        {"[EditWindow]\nLetterContrast=0\n", 6, false},
        {"[EditWindow]\nLetterContrast=1\n", 0, false},  // black on green
        {"[EditWindow]\nLetterContrast=1\n", 5, false},  // black on red
        {"[EditWindow]\nLetterContrast=1\n", 6, true},   // red on grey
        {"[EditWindow]\nLetterContrast=1\n", 7, true},   // red on green
        {"[EditWindow]\nLetterContrast=1\n", 8, false},  // red on cyan reads (3.2)
        {"[EditWindow]\nLetterContrast=1\n", 9, true},   // red on blue, lightened
        // A colour the user set is mended as well: grey on grey.
        {"[EditWindow]\nLetterContrast=1\n[ColorScheme]\nColorFore4=120,120,120\n", 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.settings) + " colour " + std::to_string(c.colour));
        ResetColourTables();
        const Rgb given = aForeColour[c.colour];
        const std::string ini = WriteIni(c.settings);
        LoadColourTables(ini);
        std::remove(ini.c_str());
        const Rgb fore = aForeColour[c.colour], back = aBackColour[c.colour];
        if (!c.moved) {
            if (std::string(c.settings).find("ColorFore") == std::string::npos)
                EXPECT_EQ(fore, given);
            continue;
        }
        EXPECT_NE(fore, given);
        EXPECT_GE(ContrastRatio(fore, back), kMinLetterContrast);
        if (given.r > given.g) {
            EXPECT_GT(fore.r, fore.g) << "still red";
            EXPECT_NE(fore, ContrastingLetter(back)) << "not all the way to black or white";
        }
    }
    ResetColourTables();
}

}  // namespace
}  // namespace qv
