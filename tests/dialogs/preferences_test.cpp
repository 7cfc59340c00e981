// Preferences on real editor windows: what OK, Save and Cancel apply and write, the scheme
// list, the shortcut switch, the differences button, and colour scheme strings that are
// short or hold other characters than digits.
#include "dialog_test_support.h"

#include "command_ids.h"
#include "preferences_dialog.h"
#include "settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>

#include <algorithm>

namespace qvtest {
namespace {

// The keys stand out of alphabetical order on purpose for the scheme list test. Each digit is the
// colour number of one letter, by position: Alpha gives letter 0 colour 1 and letter 9 colour 0.
// Mid has three digits, and there is no Colouring key, so a window opened on these settings names
// a scheme but starts with colouring off.
const char* kSchemes =
    "[EditWindow]\nEditColouring=Mid\n"
    "[EditColouring]\nZeta=99999999999999999999\nAlpha=12345678901234567890\nMid=555\n";

// The handlers given to WhenModal must be set before Command opens the dialog. What they store in
// captured locals is checked after Command returns. In the tests below, control 1 is OK, 2 is
// Cancel and 3011 is Save.
class PreferencesTest : public DialogTest {
protected:
    void TearDown() override
    {
        // The rebuilder and the shortcut switch are static, so they would outlive the test that
        // set them. The rebuilder also holds a reference to a local counter of its test, which is
        // gone by the next one. Both are reset before the base class takes down its own state.
        qv::PreferencesDialog::SetShortcutTableRebuilder(nullptr);
        qv::EditWindow::SetShortcutSwitch(false);
        DialogTest::TearDown();
    }
    // Sets the state outright instead of clicking, so the result does not depend on how the box
    // started. QCheckBox then emits its toggled signal on a change, but not clicked.
    static void Check(QWidget* d, int id, bool on) { Ctl<QCheckBox>(d, id)->setChecked(on); }
};

TEST_F(PreferencesTest, OkAppliesEverySwitchButWritesNothing)
{
    WriteSettings(kSchemes);
    qv::EditWindow* w = Open({"ACDEFGHIKL"});
    QStringList listed;
    QString selected;
    WhenModal([&](QWidget* d) {
        // The list and the selected scheme are copied before the handler changes anything, because
        // the controls belong to the dialog and are not there to ask afterwards.
        auto* combo = Ctl<QComboBox>(d, 3012);
        for (int i = 0; i < combo->count(); ++i)
            listed << combo->itemText(i);
        selected = combo->currentText();
        // Eight boxes for the eight switches checked below. Among them 3010 is OnlyUpper, 3019 is
        // AddGaps, 3003 is the shortcut switch and 3008 turns colouring on.
        for (int id : {3009, 3010, 3013, 3014, 3019, 3003, 3031, 3008})
            Check(d, id, true);
        combo->setCurrentIndex(combo->findText(QStringLiteral("Alpha")));
        Press(d, 1);
    });
    Command(w, qv::cmd::Preferences);
    // The settings hold Zeta, Alpha, Mid in that order, so the dialog has to sort the names.
    EXPECT_EQ(listed, (QStringList{"Alpha", "Mid", "Zeta"}));
    EXPECT_EQ(selected, QStringLiteral("Mid"));
    const qv::AlignmentDoc& d = w->Doc();
    EXPECT_TRUE(d.bViewDiff() && d.bOnlyUpper() && d.bDeleteEnable() && d.bInsertEnable() &&
                d.bAddGaps() && d.bShowConsensus() && d.bColouring());
    EXPECT_TRUE(qv::EditWindow::ShortcutSwitch());
    EXPECT_EQ(d.sSchemeName(), "Alpha");
    // Alpha is 12345678901234567890: index 0 takes the first digit 1, index 8 the ninth digit 9,
    // and index 9 the tenth digit 0.
    EXPECT_EQ(d.aLetterColour()[0], 1);
    EXPECT_EQ(d.aLetterColour()[8], 9);
    EXPECT_EQ(d.aLetterColour()[9], 0);
    EXPECT_TRUE(frame->IsToolButtonChecked(qv::cmd::ViewDiff));
    // The whole text is compared, so even a rewritten or reordered key would fail here.
    EXPECT_EQ(ReadSettingsFile(), kSchemes);
}

TEST_F(PreferencesTest, SaveWritesSwitchesButNotTheEnableSwitches)
{
    WriteSettings(kSchemes);
    qv::EditWindow* w = Open({"ACDEF"});
    WhenModal([&](QWidget* d) {
        for (int id : {3009, 3010, 3013, 3014, 3019, 3003, 3031, 3008})
            Check(d, id, true);
        // One box is switched off again so that the file must show OnlyUpper=0: a switch that is
        // off is written as 0, not left out.
        Check(d, 3010, false);
        auto* combo = Ctl<QComboBox>(d, 3012);
        combo->setCurrentIndex(combo->findText(QStringLiteral("Zeta")));
        Press(d, 3011);
        EXPECT_TRUE(d->isVisible());  // Save leaves the dialog open
        Press(d, 2);                  // and Cancel does not undo it
    });
    Command(w, qv::cmd::Preferences);
    const std::string file = ReadSettingsFile();
    // The difference view is stored under the key Conservative, and the shortcut switch under
    // ExtModShortCut. These key names have to stay as they are for existing settings to be read.
    for (const char* line : {"Conservative=1", "Colouring=1", "OnlyUpper=0", "AddGaps=1",
                             "ExtModShortCut=1", "ShowConsensus=1", "EditColouring=Zeta"})
        EXPECT_NE(file.find(line), std::string::npos) << line << "\n" << file;
    // Boxes 3013 and 3014 were checked before Save, so a written insert or delete switch would
    // show up under a key holding this word.
    EXPECT_EQ(file.find("Enable"), std::string::npos) << file;
    const qv::AlignmentDoc& d = w->Doc();
    EXPECT_TRUE(d.bViewDiff() && d.bColouring() && d.bAddGaps() && d.bShowConsensus());
    EXPECT_FALSE(d.bInsertEnable() || d.bDeleteEnable());  // Save leaves the enable switches
    EXPECT_EQ(d.sSchemeName(), "Zeta");
    // Index 19 is the last of the twenty letters, so a 9 here shows that the scheme was applied to
    // its end.
    EXPECT_EQ(d.aLetterColour()[19], 9);
    EXPECT_TRUE(frame->IsToolButtonChecked(qv::cmd::ViewDiff));

    // A window opened afterwards starts from what was saved, with both enable switches off.
    qv::EditWindow* again = Open({"ACDEF"});
    EXPECT_TRUE(again->Doc().bViewDiff() && again->Doc().bAddGaps());
    EXPECT_FALSE(again->Doc().bOnlyUpper() || again->Doc().bInsertEnable());
    EXPECT_EQ(again->Doc().sSchemeName(), "Zeta");
}

// The undo levels field shows the window's levels as read from the settings; OK applies a new
// number to the window only, Save also writes it for the windows opened later.
TEST_F(PreferencesTest, UndoLevelsFieldAppliesAndSaves)
{
    // 40 is taken as it is, a missing key gives 1, 5000 is cut to the limit of 1000, and text that
    // is no number gives 1.
    const struct {
        const char* settings;
        int shown;
    } cases[] = {{"[EditWindow]\nUndoLevels=40\n", 40},
                 {"[EditWindow]\nColouring=1\n", 1},
                 {"[EditWindow]\nUndoLevels=5000\n", 1000},
                 {"[EditWindow]\nUndoLevels=lots\n", 1}};
    for (const auto& c : cases) {
        WriteSettings(c.settings);
        qv::EditWindow* w = Open({"ACDEF"});
        // Starts at a value no case expects, so a handler that never ran fails the test.
        int shown = -1;
        WhenModal([&](QWidget* d) {
            auto* field = Ctl<QSpinBox>(d, 3032);
            shown = field->value();
            field->setValue(3);
            Press(d, 1);
        });
        Command(w, qv::cmd::Preferences);
        EXPECT_EQ(shown, c.shown) << c.settings;
        EXPECT_EQ(w->Doc().nUndoLevels(), 3) << c.settings;
        // The text is unchanged even where the window was given 3 in place of a value out of
        // range: OK does not repair the settings.
        EXPECT_EQ(ReadSettingsFile(), c.settings);
    }
    // The settings still hold the last case, UndoLevels=lots, so this window starts with 1 level
    // and the 7 can come from the dialog alone.
    qv::EditWindow* w = Open({"ACDEF"});
    WhenModal([&](QWidget* d) {
        Ctl<QSpinBox>(d, 3032)->setValue(7);
        Press(d, 3011);
        Press(d, 2);
    });
    Command(w, qv::cmd::Preferences);
    EXPECT_EQ(w->Doc().nUndoLevels(), 7);
    EXPECT_NE(ReadSettingsFile().find("UndoLevels=7"), std::string::npos) << ReadSettingsFile();
    // The number reaches a new window by way of the settings file, which is why Save matters here
    // and not OK.
    EXPECT_EQ(Open({"ACDEF"})->Doc().nUndoLevels(), 7);
}

TEST_F(PreferencesTest, CancelChangesNothing)
{
    WriteSettings(kSchemes);
    qv::EditWindow* w = Open({"ACDEF"});
    WhenModal([&](QWidget* d) {
        // These three boxes stand for the three document switches checked below, all off when the
        // window opens.
        for (int id : {3009, 3014, 3019})
            Check(d, id, true);
        Press(d, 2);
    });
    Command(w, qv::cmd::Preferences);
    EXPECT_FALSE(w->Doc().bViewDiff() || w->Doc().bInsertEnable() || w->Doc().bAddGaps());
    EXPECT_EQ(w->Doc().sSchemeName(), "Mid");
    EXPECT_EQ(ReadSettingsFile(), kSchemes);
}

TEST_F(PreferencesTest, SchemeListEmptyDisablesColouringAndFocusEnablesIt)
{
    // The first settings ask for colouring but list no schemes, so the box must be disabled. The
    // second list schemes, so it must be enabled.
    struct Case {
        const char* settings;
        bool enabled;
    } cases[] = {{"[EditWindow]\nColouring=1\n", false}, {kSchemes, true}};
    for (const Case& c : cases) {
        WriteSettings(c.settings);
        qv::EditWindow* w = Open({"ACDEF"});
        // The first two start as true and are expected to end as false in at least one case, so a
        // handler that does not run is noticed.
        bool enableOn = true, enableEnabled = true, afterFocus = false;
        WhenModal([&](QWidget* d) {
            auto* enable = Ctl<QCheckBox>(d, 3008);
            enableOn = enable->isChecked();
            enableEnabled = enable->isEnabled();
            QApplication::processEvents();  // the dialog's first focus must not check it
            // The or keeps a check that was there at the start as well as one set by the events
            // just processed.
            enableOn = enableOn || enable->isChecked();
            // Cleared again so that a check found later can come only from the focus change that
            // follows.
            enable->setChecked(false);
            // Qt delivers focus events to the active window, so the dialog is activated before the
            // combo box is given the focus, and the events are processed before the result is
            // read.
            d->activateWindow();
            Ctl<QComboBox>(d, 3012)->setFocus();
            QApplication::processEvents();
            afterFocus = enable->isChecked();
            Press(d, 2);
        });
        Command(w, qv::cmd::Preferences);
        EXPECT_EQ(enableEnabled, c.enabled);
        // Neither settings file turns colouring on for a window: no scheme list, or no key.
        EXPECT_FALSE(enableOn);
        EXPECT_EQ(afterFocus, c.enabled);
    }
}

TEST_F(PreferencesTest, AutoAddGapsPadsRowsAtOnceAndShortcutRebuildsTable)
{
    qv::EditWindow* w = Open({"ACDEFGH", "AC", "ACDE"});
    int rebuilt = 0;
    // The counter is captured by reference. It is valid while this test runs, and TearDown removes
    // the callback.
    qv::PreferencesDialog::SetShortcutTableRebuilder([&] { ++rebuilt; });
    WhenModal([&](QWidget* d) {
        Check(d, 3019, true);
        Check(d, 3003, true);
        Press(d, 1);
    });
    Command(w, qv::cmd::Preferences);
    // The longest row has 7 letters, so the row of 2 gets 5 gaps at its end and the row of 4 gets
    // 3, without any edit in between.
    EXPECT_EQ(Row(w, 1), "AC-----");
    EXPECT_EQ(Row(w, 2), "ACDE---");
    // Exactly one call: the table is rebuilt when the switch changes, not once per box.
    EXPECT_EQ(rebuilt, 1);
    EXPECT_TRUE(qv::EditWindow::ShortcutSwitch());
}

TEST_F(PreferencesTest, DifferencesButtonFollowsItsCheckedState)
{
    qv::EditWindow* w = Open({"ACDEF", "ACDEF"});
    for (bool on : {true, false, true}) {
        // The button's state is set first and the command sent after it, the order in which the
        // command finds the new state when it runs.
        frame->checked[qv::cmd::ViewDiff] = on;
        Command(w, qv::cmd::ViewDiff);
        EXPECT_EQ(w->Doc().bViewDiff() != 0, on);
    }
}

TEST_F(PreferencesTest, SchemeStringsNeverGiveColoursOutsideTheTables)
{
    // Digits past the twentieth are ignored, and missing digits give 0. A character that is no
    // digit also gives 0 but keeps its place: in 1x3-A#5 the 5 is the seventh character and lands
    // at index 6.
    struct Case {
        const char* name;
        const char* digits;  // null: the scheme has no entry
        std::vector<int> expect;
    } cases[] = {
        {"full", "98765432109876543210", {9, 8, 7, 6, 5, 4, 3, 2, 1, 0,
                                          9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
        {"longer than 20", "1111111111111111111122222", std::vector<int>(20, 1)},
        {"short", "357", {3, 5, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"not digits", "1x3-A#5", {1, 0, 3, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"missing", nullptr, std::vector<int>(20, 4)},
    };
    std::string settings = "[EditColouring]\n";
    for (const Case& c : cases)
        if (c.digits)
            settings += std::string(c.name) + "=" + c.digits + "\n";
    WriteSettings(settings);
    const std::string path = frame->settingsPath.toStdString();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qv::AlignmentDoc doc({"ACDEF"}, {"a"});
        // Filling with 4 first makes untouched entries visible. A short string must overwrite the
        // rest with 0, while a missing scheme must leave all twenty at 4 and return false.
        for (int i = 0; i < 20; ++i)
            doc.SetLetterColour(i, 4);
        EXPECT_EQ(qv::ApplyColourScheme(doc, path, c.name), c.digits != nullptr);
        EXPECT_EQ(std::vector<int>(std::begin(doc.aLetterColour()), std::end(doc.aLetterColour())),
                  c.expect);
    }
    // A window opened on a short, odd scheme string gets the same defined colours.
    WriteSettings(settings + "[EditWindow]\nEditColouring=not digits\nColouring=1\n");
    qv::EditWindow* w = Open({"ACDEF"});
    // This refers to the "not digits" case by its index, so a case added before it would need the
    // index changed.
    EXPECT_EQ(
        std::vector<int>(std::begin(w->Doc().aLetterColour()), std::end(w->Doc().aLetterColour())),
        cases[3].expect);
}

TEST_F(PreferencesTest, ShippedSchemesColourTheirClassesAlike)
{
    const std::string file = QV_SOURCE_DIR "/resources/colour_schemes.ini";
    // The position of a letter in this string is its index in the colour table: A is 0, C is 1, Y
    // is 19.
    const std::string letters = "ACDEFGHIKLMNPQRSTVWY";
    struct Case {
        const char* scheme;
        std::vector<std::string> classes;  // letters of one class share a colour, classes differ
    } cases[] = {
        {"Chemical", {"AILMV", "FWY", "DE", "HKR", "NQST", "GP", "C"}},
        {"Hydrophobicity", {"IVLFCMA", "GTSWYP", "HEQDNKR"}},
        {"Charge", {"DE", "KR", "H", "ACFGILMNPQSTVWY"}},
    };
    // ReadSettingKeys gives the keys in file order, unlike the dialog's list, which is sorted.
    EXPECT_EQ(qv::ReadSettingKeys("EditColouring", file.c_str()),
              (std::vector<std::string>{"Chemical", "Hydrophobicity", "Charge"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scheme);
        EXPECT_EQ(qv::ReadSetting("EditColouring", c.scheme, file.c_str()).str().size(), 20u);
        qv::AlignmentDoc doc({"A"}, {"a"});
        ASSERT_TRUE(qv::ApplyColourScheme(doc, file, c.scheme));
        std::vector<int> colourOfClass;
        size_t covered = 0;
        for (const std::string& cls : c.classes) {
            const int first = doc.aLetterColour()[letters.find(cls[0])];
            for (char l : cls)
                EXPECT_EQ(doc.aLetterColour()[letters.find(l)], first) << l;
            // No earlier class may have used this colour, so two classes that look the same fail
            // here.
            EXPECT_EQ(std::count(colourOfClass.begin(), colourOfClass.end(), first), 0) << cls;
            colourOfClass.push_back(first);
            covered += cls.size();
        }
        // A letter listed in two classes would already have failed the colour check above, so a
        // sum of 20 means each letter is classed once. Charge, for example, gives 2 + 2 + 1 + 15.
        EXPECT_EQ(covered, 20u);
    }
}

}  // namespace
}  // namespace qvtest
