// The compiled string table: the ids the program shows, exact texts, placeholders.
#include <gtest/gtest.h>

#include "string_table.h"

using qv::FormatText;
using qv::HasText;
using qv::LoadText;

TEST(StringTable, HoldsEveryMessageTheProgramShows)
{
    // Written out by hand, so a new message is covered only once its id is added. The gaps at 7036
    // and 7044 are deliberate: MissingIdsGiveEmptyText expects those two to have no text.
    const int messages[] = {7001, 7002, 7003, 7004, 7005, 7021, 7022, 7030, 7031, 7032, 7033, 7034,
                            7035, 7037, 7038, 7039, 7040, 7041, 7042, 7043, 7045, 7046, 7047, 7048,
                            7049, 7050, 7051, 7052, 7053, 7054, 7101, 7102, 7103, 7104, 7105};
    for (int id : messages) {
        EXPECT_TRUE(HasText(id)) << id;
        // Asks for more than presence: an entry whose text is empty fails here.
        EXPECT_GT(LoadText(id).Length(), 0) << id;
    }
}

TEST(StringTable, HoldsAHelpTextForEveryCommand)
{
    // Each id here is a command number that also serves as the id of its help text, so the same
    // lookup is used as for messages.
    const int commands[] = {1101, 1102, 1103, 1104, 1105, 1107, 1108, 1109, 1121, 1122,
                            1123, 1124, 1125, 1126, 1127, 1128, 1129, 1130, 1140, 1141,
                            1142, 1143, 1144, 1145, 1146, 1147, 1151, 1152, 1153, 1154,
                            1155, 1156, 1161, 1162, 1163, 1164, 1165, 1166, 1167, 1168,
                            1169, 1170, 1181, 1182, 1183, 1199, 1201, 1202, 1203, 1204};
    for (int id : commands)
        EXPECT_GT(LoadText(id).Length(), 0) << id;
    // Tile and Cascade clear the status bar when highlighted.
    for (int id : {1191, 1192})
        EXPECT_FALSE(HasText(id)) << id;
}

TEST(StringTable, TextsAreExactWithLineBreaks)
{
    // Compared character by character, with spelling, spaces and line breaks as they stand in the
    // table. Rewording a text in the table therefore means changing its row here too.
    struct Case {
        int id;
        const char* expect;
    } cases[] = {
        {7040, "Data was change.\nDo you want to save it now?"},
        {7038, "Insertion is not enable.\nUse Preferences Dialog to enable."},
        {7102, "Not enough disk space is currently available for spooling,\n and no more space "
               "will become available."},
        {7104,
         "Job was terminated because the application's\nprint-canceling function returned zero."},
        {7050, "Error loading additinonal function"},
        {7053, "Text not find or regular expression error."},
        {7004, "Only one instance of this program allowed"},
        {7021, "Warning !"},
        {1121, "Setup pinter and it's characteristics"},
        {1154, "Invert Mark signes on all Sequences"},
        {7002, "quiravo.ini"},
        {7005, "quiravo.hlp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadText(c.id).str(), c.expect) << c.id;
}

TEST(StringTable, MissingIdsGiveEmptyText)
{
    // Zero, a negative number, gaps between used ids, and numbers below and far above the used
    // ranges, up to the largest 16-bit value.
    for (int id : {0, -1, 7036, 7044, 9999, 1100, 65535}) {
        EXPECT_FALSE(HasText(id)) << id;
        // The argument is passed to show that it does not turn up in the result when there is no
        // text to put it in.
        EXPECT_EQ(LoadText(id, "arg").Length(), 0) << id;
        EXPECT_EQ(qv::TextOf(id), nullptr) << id;
    }
    // Texts without placeholders are unchanged by arguments.
    EXPECT_EQ(LoadText(7033, "x", "y").str(), "Dialog failed");
}

TEST(StringTable, Placeholders)
{
    // Only arguments 1, 2 and 9 vary; the call below passes null for 3 to 8. A placeholder is a
    // percent sign and one digit from 1 to 9, so "%10" with "A" is %1 followed by a plain 0,
    // giving "A0". Any other percent sign stays as text, and so does a placeholder whose argument
    // is null.
    struct Case {
        const char* text;
        const char* a1;
        const char* a2;
        const char* a9;
        const char* expect;
    } cases[] = {
        {"Open %1 as %2", "a.msf", "MSF", nullptr, "Open a.msf as MSF"},
        {"%1%1", "ab", nullptr, nullptr, "abab"},
        {"%2 before %1", "one", "two", nullptr, "two before one"},
        {"skip %2 here", "x", nullptr, nullptr, "skip %2 here"},  // a null argument is skipped
        {"%9!", nullptr, nullptr, "nine", "nine!"},
        {"%10", "A", nullptr, nullptr, "A0"},
        {"100% sure, %0 and %", "x", nullptr, nullptr, "100% sure, %0 and %"},
        {"%1", "%2", "no", nullptr, "%2"},  // argument text is not expanded again
        {"", "x", nullptr, nullptr, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatText(c.text, c.a1, c.a2, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr, c.a9)
                      .str(),
                  c.expect)
            << c.text;
    // A null format gives an empty text even when an argument is there.
    EXPECT_EQ(FormatText(nullptr, "x").Length(), 0);
}
