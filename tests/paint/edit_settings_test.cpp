// Fonts, switches, colour schemes and colour tables read from a real settings file.
#include "alignment_doc.h"
#include "colour_tables.h"
#include "edit_settings.h"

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

}  // namespace
}  // namespace qv
