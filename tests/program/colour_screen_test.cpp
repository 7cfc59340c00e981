// Residue colour schemes in the whole program, offscreen, with the shipped settings: Clustal X
// colours a conserved column and leaves an unconserved column of the same residue plain,
// percent identity follows an edit of its column, a scheme saved in Preferences reaches every
// open window, conservation shading follows its spin box at once, the selection is outlined,
// and a dark desktop palette draws dark cells with light letters.
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPalette>
#include <QSpinBox>
#include <QTest>

#include <memory>
#include <string>

#include "alignment_doc.h"
#include "edit_window.h"
#include "edit_window_factory.h"
#include "frame_window.h"
#include "host_fixture.h"
#include "on_screen.h"
#include "preferences_dialog.h"
#include "program_frame.h"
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
    void Start(const std::string& extra = {})
    {
        qvtest::App();
        dir = std::make_unique<ScratchDir>("colour_screen");
        settings = dir->File("quiravo.ini");
        WriteFile(settings, ShippedSettings() + extra);
        frame = qvp::StartProgram(settings);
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

}  // namespace
