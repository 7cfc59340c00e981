// Residue colour schemes in the whole program, offscreen, with the shipped settings: Clustal X
// colours a conserved column and leaves an unconserved column of the same residue plain,
// percent identity follows an edit of its column, a scheme saved in Preferences reaches every
// open window, conservation shading follows its spin box at once, the selection is outlined,
// a dark desktop palette draws dark cells with light letters, Preferences shows schemes live
// and OK may reach every window, a palette change turns an open window dark, and letters read
// on every scheme colour of the dark theme.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPalette>
#include <QSpinBox>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "alignment_doc.h"
#include "command_ids.h"
#include "edit_window.h"
#include "edit_window_factory.h"
#include "frame_window.h"
#include "host_fixture.h"
#include "on_screen.h"
#include "preferences_dialog.h"
#include "program_frame.h"
#include "program_script.h"
#include "test_support.h"

namespace {

using namespace qvt;

// Six rows cut from a kinase alignment. Column 1 is W in every row; column 2 holds one W
// among charged and polar residues; column 4 is A in five rows of six; column 6 is K or R.
const std::vector<std::string> kRows = {
    "GWKLADVKG", "GWDLAEIRG", "GWSLCDLKG", "GWWLADVKG", "GWELADFRG", "GWTLANMKG",
};
const std::vector<std::string> kNames = {"KPCA_HUMAN", "KPCB_HUMAN", "KPCG_HUMAN",
                                         "KPCD_HUMAN", "KPCE_HUMAN", "KPCZ_HUMAN"};

QColor Hex(unsigned v)
{
    return QColor(int(v >> 16), int((v >> 8) & 255), int(v & 255));
}

class ColourScreenTest : public ::testing::Test {
protected:
    // The shipped settings with extra appended, and each line `from` of them read as `to`.
    void Start(const std::string& extra = {},
               const std::vector<std::pair<std::string, std::string>>& lines = {})
    {
        qvtest::App();
        dir = std::make_unique<ScratchDir>("colour_screen");
        settings = dir->File("quiravo.ini");
        std::string text = ShippedSettings();
        for (const auto& [from, to] : lines) {
            const size_t at = text.find("\n" + from + "\n");
            ASSERT_NE(at, std::string::npos) << from;
            text.replace(at + 1, from.size(), to);
        }
        WriteFile(settings, text + extra);
        frame = qvp::StartProgram(settings);
    }
    // Opens Preferences as Ctrl+W does in the active window and lets act work the dialog
    // (it ends by closing it).
    void Preferences(std::function<void(QWidget*)> act)
    {
        qvp::Script script;
        script.Then(qvp::Named("Preferences"), std::move(act));
        frame->Command(qv::cmd::Preferences);
        QApplication::processEvents();
        EXPECT_TRUE(script.Done()) << "Preferences never came up";
        EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(", ").toStdString();
    }
    static void PickScheme(QWidget* dialog, const QString& scheme)
    {
        auto* box = dialog->findChild<QComboBox*>();
        ASSERT_NE(box, nullptr);
        const int at = box->findText(scheme);
        ASSERT_GE(at, 0) << scheme.toStdString();
        box->setCurrentIndex(at);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        qvp::CloseProgram(frame);
        QApplication::setPalette(QPalette());
    }
    qv::EditWindow* Open()
    {
        QMdiSubWindow* sub = qv::CreateEditWindow(MakeDoc(kRows, kNames), frame->MdiArea());
        sub->show();
        frame->MdiArea()->setActiveSubWindow(sub);
        qv::EditWindow* w = qv::EditWindowOf(sub);
        w->setFocus();
        // The caret stands after the last column, away from the cells looked at.
        w->Doc().SetCursor(int(kRows[0].size()), 0);
        QApplication::processEvents();
        return w;
    }
    // Chooses a scheme in the real Preferences dialog; Save also writes it and spreads it.
    void Choose(qv::EditWindow* w, const QString& scheme, bool save = false)
    {
        qv::PreferencesDialog dlg(w->Doc(), QString::fromStdString(settings), w);
        auto* box = dlg.findChild<QComboBox*>();
        ASSERT_NE(box, nullptr);
        const int at = box->findText(scheme);
        ASSERT_GE(at, 0) << scheme.toStdString();
        box->setCurrentIndex(at);
        if (save)
            dlg.Save();
        else
            dlg.accept();
        QApplication::processEvents();
    }
    // The background of a cell as the window shows it (a pixel near its top-left corner).
    static QColor Cell(qv::EditWindow* w, int col, int row)
    {
        const QImage img = qvtest::OnScreen(w->viewport());
        const qv::PaintView& v = w->View();
        const qreal ratio = w->devicePixelRatioF();
        const int x = v.LetterX() + (col - v.nFirstPos) * v.nCharWidth + 1;
        const int y = v.nLineHeight * (row - v.nFirstSeq + 1) + 1;
        return img.pixelColor(int(x * ratio), int(y * ratio));
    }

    std::unique_ptr<ScratchDir> dir;
    std::string settings;
    std::unique_ptr<qv::FrameWindow> frame;
};

TEST_F(ColourScreenTest, ClustalXColoursOnlyColumnsAboveItsThresholds)
{
    Start();
    qv::EditWindow* w = Open();
    Choose(w, "Clustal X");
    const QColor white(255, 255, 255);
    struct Case {
        const char* what;
        int col, row;
        QColor want;
    };
    const Case cases[] = {
        {"W in a column of W (hydrophobic above 60%)", 1, 0, Hex(0x80a0f0)},
        {"the same W where hydrophobic residues are 1 in 6", 2, 3, white},
        {"D where D and E hold more than half", 5, 0, Hex(0xc048c0)},
        {"N among them (no N or D above its threshold)", 5, 5, white},
        {"K in a column of K and R", 7, 0, Hex(0xf01505)},
        {"glycine always", 0, 2, Hex(0xf09048)},
        {"cysteine below 85% among A (hydrophobic passes)", 4, 2, Hex(0x80a0f0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Cell(w, c.col, c.row), c.want) << c.what;
}

TEST_F(ColourScreenTest, PercentIdentityFollowsAnEditOfItsColumn)
{
    Start();
    qv::EditWindow* w = Open();
    Choose(w, "Percent identity");
    // A in five rows of six: above 80%.
    EXPECT_EQ(Cell(w, 4, 0), Hex(0x6464ff));
    EXPECT_EQ(Cell(w, 4, 2), QColor(255, 255, 255));  // C disagrees
    // Typing a letter before the A of row 0 moves it out of the column: A in 4 of 6 rows.
    w->Doc().SetInsertEnable(1);
    w->Doc().SetCursor(4, 0);
    QTest::keyClick(w, Qt::Key_S);
    w->Doc().SetCursor(int(kRows[0].size()) + 1, 0);
    QApplication::processEvents();
    EXPECT_EQ(w->Doc().Entry(0).sLetters.str().substr(4, 2), "sA");
    EXPECT_EQ(Cell(w, 4, 1), Hex(0x9999ff));
    // Undo puts the A back and the darker shade with it.
    w->Doc().Undo();
    QApplication::processEvents();
    EXPECT_EQ(Cell(w, 4, 1), Hex(0x6464ff));
}

TEST_F(ColourScreenTest, SavedSchemeReachesEveryWindowAndShadingFollowsItsSpinBox)
{
    Start();
    qv::EditWindow* other = Open();
    qv::EditWindow* w = Open();
    frame->MdiArea()->tileSubWindows();
    QApplication::processEvents();
    Choose(w, "Zappo", true);
    EXPECT_EQ(Cell(w, 1, 0), Hex(0xffc800)) << "W, aromatic";
    EXPECT_EQ(Cell(other, 1, 0), Hex(0xffc800)) << "the window behind";
    EXPECT_EQ(Cell(other, 0, 0), Hex(0xff00ff)) << "G, special conformation";

    // Shading above 90%: column 2 (one W) goes plain while the dialog is still open;
    // column 1 (all W) keeps its colour. Cancel brings the colours back.
    qv::PreferencesDialog dlg(w->Doc(), QString::fromStdString(settings), w);
    QSpinBox* shade = nullptr;
    for (QSpinBox* s : dlg.findChildren<QSpinBox*>())
        if (s->maximum() == 100)
            shade = s;
    ASSERT_NE(shade, nullptr);
    shade->setValue(90);
    QApplication::processEvents();
    EXPECT_EQ(Cell(w, 2, 3), QColor(255, 255, 255));
    EXPECT_EQ(Cell(w, 1, 3), Hex(0xffc800));
    dlg.reject();
    QApplication::processEvents();
    EXPECT_EQ(Cell(w, 2, 3), Hex(0xffc800));
}

TEST_F(ColourScreenTest, SelectionIsOutlinedOverSchemeColours)
{
    Start();
    qv::EditWindow* w = Open();
    Choose(w, "Clustal X");
    // Columns 1-3 of rows 1-3: W, charged residues and L, drawn in the highlight.
    w->Doc().SetSelection(1, 1, 4, 3);
    w->viewport()->update();
    QApplication::processEvents();
    const QImage img = qvtest::OnScreen(w->viewport());
    const qv::PaintView& v = w->View();
    const QColor ink(v.sys.windowText.r, v.sys.windowText.g, v.sys.windowText.b);
    const QColor highlight(v.sys.highlight.r, v.sys.highlight.g, v.sys.highlight.b);
    const int left = v.LetterX() + 1 * v.nCharWidth, right = v.LetterX() + 4 * v.nCharWidth;
    const int top = v.nLineHeight * 2, bottom = v.nLineHeight * 5;
    const int midY = v.nLineHeight * 3 + 1;
    EXPECT_EQ(img.pixelColor(left, midY), ink) << "left edge";
    EXPECT_EQ(img.pixelColor(right - 1, midY), ink) << "right edge";
    EXPECT_EQ(img.pixelColor(left + v.nCharWidth, top), ink) << "top edge";
    EXPECT_EQ(img.pixelColor(left + v.nCharWidth, bottom - 1), ink) << "bottom edge";
    EXPECT_EQ(img.pixelColor(left + 3, top + 1), highlight) << "inside";
    // Outside the block the scheme's colours stay: the W column's blue right of the edge.
    EXPECT_EQ(Cell(w, 1, 0), Hex(0x80a0f0));
}

TEST_F(ColourScreenTest, DarkPaletteDrawsDarkCellsWithLightLetters)
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    dark.setColor(QPalette::Base, QColor(25, 25, 25));
    dark.setColor(QPalette::Text, QColor(220, 220, 220));
    dark.setColor(QPalette::WindowText, QColor(220, 220, 220));
    qvtest::App();
    QApplication::setPalette(dark);
    Start();
    qv::EditWindow* w = Open();
    Choose(w, "Clustal X");
    // The plain cell (a W of an unconserved column) is dark and its letter light.
    const QColor plain = Cell(w, 2, 3);
    EXPECT_LT(plain.value(), 60);
    const QImage img = qvtest::OnScreen(w->viewport());
    const qv::PaintView& v = w->View();
    int light = 0;
    for (int y = v.nLineHeight * 4; y < v.nLineHeight * 5; ++y)
        for (int x = v.LetterX() + 2 * v.nCharWidth; x < v.LetterX() + 3 * v.nCharWidth; ++x)
            light += img.pixelColor(x, y).value() > 150;
    EXPECT_GT(light, 3);
    // The name column and the ruler are dark as well.
    EXPECT_LT(img.pixelColor(v.nNameWidth - 3, 2).value(), 60);
    // A coloured cell keeps its scheme colour, its letter dark on the light blue.
    EXPECT_EQ(Cell(w, 1, 0), Hex(0x80a0f0));
}

// Browsing the scheme list of Preferences (opened as Ctrl+W opens it) shows each scheme in the
// window at once, the "Enable" box too; Cancel puts the window's own scheme back, OK keeps the
// chosen one.
TEST_F(ColourScreenTest, PreferencesShowsSchemesLiveAndCancelPutsTheOldOneBack)
{
    Start();
    qv::EditWindow* w = Open();
    const QColor clustalW(128, 160, 240);  // the shipped digit scheme "Clustal": W colour 1
    ASSERT_EQ(Cell(w, 1, 0), clustalW);
    struct Case {
        const char* scheme;
        int col, row;
        QColor want;
    };
    const Case cases[] = {
        {"Zappo", 1, 0, Hex(0xffc800)},              // W, aromatic
        {"Taylor", 1, 0, Hex(0x00ccff)},             // W
        {"Taylor", 0, 0, Hex(0xff9900)},             // G
        {"Charge", 1, 0, QColor(255, 255, 255)},     // W has colour 0 there: white
        {"Charge", 5, 0, QColor(180, 60, 180)},      // D, colour 3
        {"Clustal X", 2, 3, QColor(255, 255, 255)},  // the lone W of an unconserved column
    };
    std::vector<QColor> seen;
    QColor uncoloured;
    Preferences([&](QWidget* d) {
        for (const Case& c : cases) {
            PickScheme(d, QString::fromLatin1(c.scheme));
            seen.push_back(Cell(w, c.col, c.row));
        }
        PickScheme(d, QStringLiteral("Zappo"));
        d->findChild<QCheckBox*>(QStringLiteral("ctl3008"))->setChecked(false);
        QApplication::processEvents();
        uncoloured = Cell(w, 1, 0);
        qvp::Press(d, "ctl2");
    });
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], cases[i].want) << cases[i].scheme << " " << cases[i].col;
    EXPECT_EQ(uncoloured, QColor(255, 255, 255)) << "Enable off shows the plain cells";
    EXPECT_EQ(Cell(w, 1, 0), clustalW) << "after Cancel";
    EXPECT_EQ(w->Doc().sSchemeName(), "Clustal");
    EXPECT_TRUE(w->Doc().bColouring());

    Preferences([&](QWidget* d) {
        PickScheme(d, QStringLiteral("Zappo"));
        qvp::Press(d, "ctl1");
    });
    EXPECT_EQ(Cell(w, 1, 0), Hex(0xffc800)) << "after OK";
    EXPECT_EQ(w->Doc().sSchemeName(), "Zappo");

    // Save, then more browsing and Cancel: the window goes back to what Save applied.
    Preferences([&](QWidget* d) {
        PickScheme(d, QStringLiteral("Taylor"));
        d->findChild<QSpinBox*>(QStringLiteral("ctl1300"))->setValue(90);
        qvp::Press(d, "ctl3011");
        QApplication::processEvents();
        PickScheme(d, QStringLiteral("Zappo"));
        d->findChild<QSpinBox*>(QStringLiteral("ctl1300"))->setValue(0);
        qvp::Press(d, "ctl2");
    });
    EXPECT_EQ(w->Doc().sSchemeName(), "Taylor");
    EXPECT_EQ(w->Doc().Display().nShadeThreshold, 90);
    EXPECT_EQ(Cell(w, 1, 0), Hex(0x00ccff)) << "W of a column of W, Taylor's colour";
    EXPECT_EQ(Cell(w, 2, 3), QColor(255, 255, 255)) << "the lone W, shaded out";
}

// OK gives every open window the scheme with the shipped SchemeToAllWindows=1, and only its
// own window with 0 (the old behaviour); OK writes nothing to the settings either way.
TEST_F(ColourScreenTest, SchemeChosenWithOkReachesEveryWindowWhenTheSettingsSaySo)
{
    struct Case {
        const char* line;
        bool otherFollows;
    };
    for (const Case c : {Case{"SchemeToAllWindows=1", true}, Case{"SchemeToAllWindows=0", false}}) {
        SCOPED_TRACE(c.line);
        Start({}, {{"SchemeToAllWindows=1", c.line}});
        qv::EditWindow* other = Open();
        qv::EditWindow* w = Open();
        frame->MdiArea()->tileSubWindows();
        QApplication::processEvents();
        QColor otherWhileOpen;
        Preferences([&](QWidget* d) {
            PickScheme(d, QStringLiteral("Zappo"));
            otherWhileOpen = Cell(other, 1, 0);
            qvp::Press(d, "ctl1");
        });
        EXPECT_EQ(otherWhileOpen, QColor(128, 160, 240)) << "the preview is its own window's";
        EXPECT_EQ(Cell(w, 1, 0), Hex(0xffc800));
        EXPECT_EQ(Cell(other, 1, 0), c.otherFollows ? Hex(0xffc800) : QColor(128, 160, 240));
        EXPECT_EQ(Cell(other, 0, 0), c.otherFollows ? Hex(0xff00ff) : QColor(240, 160, 80));
        EXPECT_NE(ReadFile(settings).find("\nEditColouring=Clustal\n"), std::string::npos);
        qvp::CloseProgram(frame);
    }
}

// A palette change while a window is open (a desktop switching to dark) repaints canvas,
// names and ruler dark with Theme=auto, and back again; Theme=light stays light. On the dark
// cells a digit colour on white (colour 0) is drawn plain, other scheme cells keep theirs.
TEST_F(ColourScreenTest, PaletteChangeSwitchesAnOpenWindowDark)
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    dark.setColor(QPalette::Base, QColor(25, 25, 25));
    dark.setColor(QPalette::Text, QColor(220, 220, 220));
    dark.setColor(QPalette::WindowText, QColor(220, 220, 220));
    for (const char* theme : {"Theme=auto", "Theme=light"}) {
        SCOPED_TRACE(theme);
        const bool follows = std::string(theme) == "Theme=auto";
        Start({}, {{"Theme=auto", theme}, {"EditColouring=Clustal", "EditColouring=Charge"}});
        qv::EditWindow* w = Open();
        const qv::PaintView& v = w->View();
        // Past the last column, in the name column and in the ruler.
        const auto shades = [&] {
            const QImage img = qvtest::OnScreen(w->viewport());
            const qreal r = w->devicePixelRatioF();
            // Below the last name, and the ruler above the first letter.
            const int rowY = v.nLineHeight * (int(kRows.size()) + 2);
            return std::vector<int>{Cell(w, int(kRows[0].size()) + 2, 0).value(),
                                    img.pixelColor(int(qv::kNameX * r), int(rowY * r)).value(),
                                    img.pixelColor(int((v.LetterX() + 2) * r), int(2 * r)).value()};
        };
        for (int shade : shades())
            EXPECT_GT(shade, 200) << "light at the start";
        EXPECT_EQ(Cell(w, 1, 0), QColor(255, 255, 255)) << "W: colour 0";

        QApplication::setPalette(dark);
        QApplication::processEvents();
        for (int shade : shades())
            EXPECT_EQ(shade < 60, follows) << shade;
        EXPECT_EQ(Cell(w, 1, 0).value() < 60, follows) << "colour 0 is plain on dark cells";
        EXPECT_EQ(Cell(w, 5, 0), QColor(180, 60, 180)) << "D keeps colour 3";

        QApplication::setPalette(QPalette());
        QApplication::processEvents();
        for (int shade : shades())
            EXPECT_GT(shade, 200) << "light again";
        qvp::CloseProgram(frame);
    }
}

// WCAG relative luminance and contrast ratio, written out from the definition.
double Luminance(const QColor& c)
{
    auto lin = [](int v) {
        const double x = v / 255.0;
        return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.red()) + 0.7152 * lin(c.green()) + 0.0722 * lin(c.blue());
}
double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// On the dark theme every scheme's cells keep readable letters: a user RGB scheme (black or
// white by the cell), the shipped digit scheme (its table's letters), a built-in scheme, and
// the plain dark cells. The letter is the pixel of the cell that differs most from its
// background.
TEST_F(ColourScreenTest, DarkThemeLettersReadOnEverySchemeColour)
{
    Start({}, {{"Theme=auto", "Theme=dark"}});
    qv::EditWindow* w = Open();
    struct Case {
        const char* scheme;
        int col, row;
        const char* what;
    };
    const Case cases[] = {
        {"Charge and glycine", 2, 0, "K on the user's dark blue"},
        {"Charge and glycine", 5, 0, "D on the user's red"},
        {"Charge and glycine", 0, 0, "G on the user's orange"},
        {"Charge and glycine", 3, 0, "L plain"},
        {"Charge", 5, 0, "D, digit colour 3"},
        {"Charge", 2, 0, "K, digit colour 2"},
        {"Charge", 1, 0, "W, digit colour 0: plain"},
        {"Taylor", 2, 0, "K on Taylor's violet"},
        {"Hydrophobicity (Kyte-Doolittle)", 7, 1, "R at the blue end"},
    };
    const qv::PaintView& v = w->View();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Preferences([&](QWidget* d) {
            PickScheme(d, QString::fromLatin1(c.scheme));
            qvp::Press(d, "ctl1");
        });
        const QImage img = qvtest::OnScreen(w->viewport());
        const qreal r = w->devicePixelRatioF();
        const QColor back = Cell(w, c.col, c.row);
        double best = 1;
        const int x0 = v.LetterX() + (c.col - v.nFirstPos) * v.nCharWidth;
        const int y0 = v.nLineHeight * (c.row - v.nFirstSeq + 1);
        for (int y = int(y0 * r); y < int((y0 + v.nLineHeight) * r); ++y)
            for (int x = int(x0 * r); x < int((x0 + v.nCharWidth) * r); ++x)
                best = std::max(best, Contrast(img.pixelColor(x, y), back));
        EXPECT_GE(best, 3.0) << "on " << back.name().toStdString();
    }
}

}  // namespace
