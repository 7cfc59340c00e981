// The font dialogs: font text conversions, the real QFontDialog confirmed or cancelled, the
// settings written, and windows keeping their own fonts.
#include "dialog_test_support.h"

#include "command_ids.h"
#include "edit_settings.h"
#include "font_dialogs.h"
#include "settings.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>

namespace qvtest {
namespace {

class FontDialogTest : public DialogTest {
protected:
    // Presses OK (or Cancel) of the font dialog that comes up, after checking its options.
    void AnswerFontDialog(bool ok)
    {
        WhenModal([this, ok](QWidget* d) {
            auto* dlg = qobject_cast<QFontDialog*>(d);
            ASSERT_NE(dlg, nullptr);
            monospacedOnly = dlg->testOption(QFontDialog::MonospacedFonts);
            // What the user can pick: the family list holds fixed-pitch families only.
            families.clear();
            for (QListView* list : dlg->findChildren<QListView*>()) {
                const auto* model = qobject_cast<QStringListModel*>(list->model());
                if (model && model->stringList().contains(QStringLiteral("DejaVu Sans Mono")))
                    families = model->stringList();
            }
            auto* box = dlg->findChild<QDialogButtonBox*>();
            ASSERT_NE(box, nullptr);
            box->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        });
    }
    std::string Setting(const char* key)
    {
        return qv::ReadSetting("EditWindow", key, frame->settingsPath.toLocal8Bit().constData())
            .str();
    }
    bool monospacedOnly = false;
    QStringList families;
    // Every listed family is fixed-pitch, and the installed proportional ones are left out.
    void ExpectFixedPitchFamiliesOnly()
    {
        ASSERT_FALSE(families.isEmpty());
        for (const QString& f : families)
            EXPECT_TRUE(QFontDatabase::isFixedPitch(f)) << f.toStdString();
        EXPECT_FALSE(families.contains(QStringLiteral("DejaVu Sans")));
        EXPECT_FALSE(families.contains(QStringLiteral("DejaVu Serif")));
    }
};

TEST_F(FontDialogTest, FontTextSurvivesTheDialogsFontAtSeveralResolutions)
{
    struct Case {
        const char* text;
        double dpi;
    } cases[] = {{"Courier New,16,1,1", 96},
                 {"DejaVu Sans Mono,13,0,0", 96},
                 {"Noto Mono,9,0,1", 120},
                 {"Courier,24,1,0", 72},
                 {"Courier,31,0,0", 144}};
    for (const Case& c : cases) {
        const qv::FontDesc desc = qv::ParseFontText(c.text);
        const qv::FontDesc back = qv::FontDescFromQFont(qv::DialogFontOf(desc, c.dpi), c.dpi);
        EXPECT_EQ(qv::FontText(back), c.text) << c.dpi;
    }
    // A pixel-sized font keeps its pixel height; weights other than Bold are not bold.
    QFont px(QStringLiteral("Courier"));
    px.setPixelSize(11);
    px.setWeight(QFont::DemiBold);
    EXPECT_EQ(qv::FontText(qv::FontDescFromQFont(px, 96)), "Courier,11,0,0");
}

TEST_F(FontDialogTest, ScreenFontOkWritesSettingAndChangesOnlyThisWindow)
{
    const QString family = QStringLiteral("DejaVu Sans Mono");
    if (!QFontDatabase::families().contains(family))
        GTEST_SKIP() << "font not installed";
    WriteSettings("[EditWindow]\nFont=DejaVu Sans Mono,20,1,1\n");
    qv::EditWindow* other = Open({"ACDEF"});
    qv::EditWindow* w = Open({"ACDEF"});
    // Let the window start from a different font than the settings hold.
    // (The dialog works in whole points: 16 pixels are 12 points at 96 dots per inch.)
    w->SetScreenFont(qv::ParseFontText("DejaVu Sans Mono,16,0,0"));
    const int lineBefore = w->LineHeight();
    AnswerFontDialog(true);
    Command(w, qv::cmd::Font);
    EXPECT_TRUE(monospacedOnly);
    ExpectFixedPitchFamiliesOnly();
    EXPECT_EQ(Setting("Font"), "DejaVu Sans Mono,16,0,0");
    EXPECT_EQ(qv::FontText(w->ScreenFont()), "DejaVu Sans Mono,16,0,0");
    EXPECT_EQ(w->LineHeight(), lineBefore);
    EXPECT_EQ(qv::FontText(other->ScreenFont()), "DejaVu Sans Mono,20,1,1");
    // A window opened afterwards uses the new setting.
    EXPECT_EQ(qv::FontText(Open({"A"})->ScreenFont()), "DejaVu Sans Mono,16,0,0");

    // Whole-point sizes in every style come back from the dialog unchanged.
    for (const char* text :
         {"DejaVu Sans Mono,12,1,1", "DejaVu Sans Mono,24,1,0", "DejaVu Sans Mono,20,0,1"}) {
        w->SetScreenFont(qv::ParseFontText(text));
        AnswerFontDialog(true);
        Command(w, qv::cmd::Font);
        EXPECT_EQ(Setting("Font"), text);
    }
}

TEST_F(FontDialogTest, CancelWritesNothingAndPrintFontIsSeparate)
{
    if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans Mono")))
        GTEST_SKIP() << "font not installed";
    WriteSettings(
        "[EditWindow]\nFont=DejaVu Sans Mono,16,0,0\nPrintFont=DejaVu Sans Mono,10,1,0\n");
    qv::EditWindow* w = Open({"ACDEF"});
    AnswerFontDialog(false);
    Command(w, qv::cmd::Font);
    AnswerFontDialog(false);
    Command(w, qv::cmd::PrintFont);
    EXPECT_EQ(Setting("Font"), "DejaVu Sans Mono,16,0,0");
    EXPECT_EQ(Setting("PrintFont"), "DejaVu Sans Mono,10,1,0");

    w->SetPrintFont(qv::ParseFontText("DejaVu Sans Mono,12,0,1"));
    AnswerFontDialog(true);
    Command(w, qv::cmd::PrintFont);
    EXPECT_TRUE(monospacedOnly);
    ExpectFixedPitchFamiliesOnly();
    EXPECT_EQ(Setting("PrintFont"), "DejaVu Sans Mono,12,0,1");
    EXPECT_EQ(Setting("Font"), "DejaVu Sans Mono,16,0,0");
    EXPECT_EQ(qv::FontText(w->ScreenFont()), "DejaVu Sans Mono,16,0,0");
}

}  // namespace
}  // namespace qvtest
