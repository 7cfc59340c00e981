// Annotation rows in the real frame: a Stockholm file opened through the real filters, its
// rows switched on in the View menu, the picture of the window showing the computed bars and
// the file's structure and probability lines with their names, the tooltip of a cell, and
// the choice kept in the settings for the next window.
#include "annotation_painter.h"
#include "command_ids.h"
#include "edit_window.h"
#include "edit_window_factory.h"
#include "frame_window.h"
#include "open_path.h"
#include "painter.h"
#include "qt_canvas.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

namespace cmd = qv::cmd;

QApplication& App()
{
    static int argc = 1;
    static char name[] = "annotation_rows_frame_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// A Pfam-style seed: the first column is one residue in every row, the second differs in
// every property; a helix, then a strand in the consensus structure; probabilities 0 to *.
const char* const kSeed = R"(# STOCKHOLM 1.0
#=GF ID   Test_dom
#=GS SEQ1/1-12 AC P00001.1
SEQ1/1-12        CWKHHHHLEEEM
#=GR SEQ1/1-12 PP 0259****9520
SEQ2/1-12        CPLHHHHIEEEM
SEQ3/1-12        CDAHHHHVEEEM
SEQ4/1-12        CGEHHHHLEEEM
#=GC SS_cons     ...HHHH.EEE.
#=GC PP_cons     0123456789*.
//
)";

// Two rows of a family with a known structure: the first carries its secondary structure
// (a helix over columns 2-7) and its posterior probabilities, as HMMER's hmmalign writes them.
const char* const kHelix = R"(# STOCKHOLM 1.0
MYG_PHYCA/1-14   VLSEGEWQLVLHVW
#=GR MYG_PHYCA/1-14 SS ..HHHHHH..EEE.
#=GR MYG_PHYCA/1-14 PP 99**********98
HBB_HUMAN/2-15   VHLTPEEKSAVTAL
HBA_HUMAN/1-14   VLSPADKTNVKAAW
//
)";

struct NullSink : qv::MessageSink {
    int Message(qv::MessageKind, int, int, int, const std::string&) override { return qv::IdOk; }
    void Status(int, const std::string&) override {}
    void Busy(bool) override {}
};

class AnnotationRowsFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        App();
        settings = dir.filePath(QStringLiteral("quiravo.ini")).toStdString();
        QFile f(QString::fromStdString(settings));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[OpenSequences]\nStockholm files=rdstk.so,*.sto\n[EditWindow]\n");
        f.close();
        for (const auto& [name, text] : {std::pair{"seed.sto", kSeed}, {"helix.sto", kHelix}}) {
            QFile sto(dir.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(sto.open(QIODevice::WriteOnly));
            sto.write(text);
        }
        frame = std::make_unique<qv::FrameWindow>(QString::fromStdString(settings),
                                                  QStringLiteral("Welcome"));
        frame->resize(900, 600);
        frame->show();
    }
    void TearDown() override
    {
        for (QMdiSubWindow* sub : frame->MdiArea()->subWindowList())
            qv::EditWindowOf(sub)->Doc().TakeSavedSnapshot();
        frame.reset();
    }

    qv::EditWindow* OpenSeed(const char* name = "seed.sto")
    {
        NullSink sink;
        qv::HostEnv env;
        env.settingsPath = settings;
        env.programDir = QV_BIN_DIR;
        env.sink = &sink;
        qv::OpenResult r = qv::OpenDocument(
            env, dir.filePath(QString::fromLatin1(name)).toStdString(), qv::OpenAll);
        if (r.result != qv::OutcomeDone)
            return nullptr;
        QMdiSubWindow* sub = qv::CreateEditWindow(std::move(r.doc), frame->MdiArea());
        sub->showMaximized();
        frame->MdiArea()->setActiveSubWindow(sub);
        QApplication::processEvents();
        return qv::EditWindowOf(sub);
    }

    // The View menu item of command id, as the frame shows it for the active window.
    QAction* ViewItem(int id)
    {
        for (QMenu* popup : frame->Popups(qv::menu::Editor)) {
            frame->PrepareMenu(popup);
            for (QAction* a : popup->actions())
                if (a->data().toInt() == id)
                    return a;
        }
        return nullptr;
    }

    static QImage Picture(qv::EditWindow& w)
    {
        w.viewport()->repaint();
        return w.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The colour in the middle of cell (column, line) of the annotation rows.
    static QRgb Cell(const QImage& img, const qv::EditWindow& w, int column, int line, int dy = 0)
    {
        const int x = w.View().LetterX() + column * w.CharWidth() + w.CharWidth() / 2;
        const int y = w.AnnotationAreaTop() + line * w.LineHeight() + w.LineHeight() / 2 + dy;
        return img.pixel(x, y) & 0xffffff;
    }

    // Pixels of a colour in cell (column, line).
    static int Count(const QImage& img, const qv::EditWindow& w, int column, int line, QRgb c)
    {
        int n = 0;
        const int x0 = w.View().LetterX() + column * w.CharWidth();
        const int y0 = w.AnnotationAreaTop() + line * w.LineHeight();
        for (int y = y0; y < y0 + w.LineHeight(); ++y)
            for (int x = x0; x < x0 + w.CharWidth(); ++x)
                n += (img.pixel(x, y) & 0xffffff) == c;
        return n;
    }

    QTemporaryDir dir;
    std::string settings;
    std::unique_ptr<qv::FrameWindow> frame;
};

}  // namespace

TEST_F(AnnotationRowsFrame, ViewMenuShowsTheRowsUnderTheAlignment)
{
    qv::EditWindow* w = OpenSeed();
    ASSERT_NE(w, nullptr);
    const int before = w->AnnotationAreaTop();
    EXPECT_EQ(before, w->viewport()->height());  // nothing shown while the settings say nothing
    for (int id : {cmd::ShowConservation, cmd::ShowFileAnnotations, cmd::ShowSequenceAnnotations}) {
        QAction* item = ViewItem(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_FALSE(item->isChecked()) << id;
        item->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(ViewItem(id)->isChecked()) << id;
    }
    // Conservation, SS_cons and PP_cons at the foot; SEQ1's PP line stands under SEQ1.
    EXPECT_EQ(w->AnnotationAreaTop(), w->viewport()->height() - 3 * w->LineHeight());
    const QImage img = Picture(*w);

    // Conservation: the all-C column has the full yellow bar (score 11), the column of four
    // unlike residues a lower, darker one.
    const QRgb full = Cell(img, *w, 0, 0, -w->LineHeight() / 2 + 2);
    EXPECT_EQ(full, qRgb(255, 229, 0) & 0xffffff);
    const qv::ColumnValues& second = w->Doc().ComputedRows().Values(1);
    EXPECT_LT(second.conservation, 10);
    EXPECT_EQ(Cell(img, *w, 1, 0, -w->LineHeight() / 2 + 2), qRgb(255, 255, 255) & 0xffffff);
    // SS_cons: helix cells red, strand cells green (the last with its arrow head), coil blank.
    for (int c = 3; c < 7; ++c)
        EXPECT_GT(Count(img, *w, c, 1, qRgb(220, 40, 40) & 0xffffff), 0) << c;
    for (int c = 8; c < 11; ++c)
        EXPECT_GT(Count(img, *w, c, 1, qRgb(40, 160, 40) & 0xffffff), 0) << c;
    EXPECT_EQ(Count(img, *w, 0, 1, qRgb(220, 40, 40) & 0xffffff), 0);
    // PP_cons: shades that darken from 0 to *.
    EXPECT_GT(qBlue(Cell(img, *w, 0, 2)), 0);
    EXPECT_GT(qRed(Cell(img, *w, 0, 2)), qRed(Cell(img, *w, 10, 2)));
    EXPECT_EQ(Cell(img, *w, 11, 2), qRgb(255, 255, 255) & 0xffffff);  // '.' has no shade
    // The names stand in the name column: dark pixels left of the divider on each row (the
    // fourth, the PP line, on the line under SEQ1).
    for (int line = 0; line < 4; ++line) {
        int dark = 0;
        const int y0 =
            line < 3 ? w->AnnotationAreaTop() + line * w->LineHeight() : 2 * w->LineHeight();
        for (int y = y0; y < y0 + w->LineHeight(); ++y)
            for (int x = 11; x < w->NameWidth() - 2; ++x)
                dark += qGray(img.pixel(x, y)) < 128;
        EXPECT_GT(dark, 10) << line;
    }

    // The tooltip of a cell gives its value.
    const QPoint at(w->View().LetterX() + w->CharWidth() / 2,
                    w->AnnotationAreaTop() + w->LineHeight() / 2);
    QHelpEvent help(QEvent::ToolTip, at, w->viewport()->mapToGlobal(at));
    QApplication::sendEvent(w->viewport(), &help);
    EXPECT_EQ(QToolTip::text().toStdString(), "Conservation *");
    EXPECT_EQ(qv::AnnotationCellText(w->Doc(), w->View().annotations, 1, 4), "SS_cons H");
    EXPECT_EQ(qv::AnnotationCellText(w->Doc(), w->View().annotations, 3, 3), "PP SEQ1/1-12 9");

    // The choice is kept: the next window starts with the same rows.
    qv::EditWindow* next = OpenSeed();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->View().annotations.computed[0]);
    EXPECT_TRUE(next->View().annotations.fileLines);
    EXPECT_FALSE(next->View().annotations.computed[1]);
}

TEST_F(AnnotationRowsFrame, RowsFollowAnEditOfTheirColumn)
{
    qv::EditWindow* w = OpenSeed();
    ASSERT_NE(w, nullptr);
    ViewItem(cmd::ShowOccupancy)->trigger();
    QApplication::processEvents();
    const QImage before = Picture(*w);
    const QRgb grey = qRgb(128, 128, 128) & 0xffffff;
    const int full = Count(before, *w, 2, 0, grey);
    EXPECT_GT(full, 0);
    // A gap typed before SEQ2's third residue: column 2 loses one of its four residues.
    w->Doc().SetInsertEnable(1);
    w->Doc().SetCursor(2, 1);
    w->Doc().InsertAtCursor('-');
    w->RepaintAll();
    const QImage after = Picture(*w);
    EXPECT_EQ(w->Doc().ComputedRows().Values(2).occupancy, 3);
    EXPECT_LT(Count(after, *w, 2, 0, grey), full);
}

namespace {

// Pixels of colour c in the band of lines [y0, y0 + height) over the letter columns.
int CountInBand(const QImage& img, const qv::EditWindow& w, int y0, int height, QRgb c)
{
    int n = 0;
    for (int y = y0; y < y0 + height; ++y)
        for (int x = w.View().LetterX(); x < w.View().LetterX() + 14 * w.CharWidth(); ++x)
            n += (img.pixel(x, y) & 0xffffff) == (c & 0xffffff);
    return n;
}

// The letter cells of a band of one line, for comparing a row's pixels at two places.
QImage LetterBand(const QImage& img, const qv::EditWindow& w, int top)
{
    return img.copy(w.View().LetterX(), top, 14 * w.CharWidth(), w.LineHeight());
}

}  // namespace

TEST_F(AnnotationRowsFrame, SequenceLinesStandUnderTheirRow)
{
    qv::EditWindow* w = OpenSeed("helix.sto");
    ASSERT_NE(w, nullptr);
    const int lh = w->LineHeight();
    const QImage plain = Picture(*w);
    const QRgb red = qRgb(220, 40, 40);
    EXPECT_EQ(CountInBand(plain, *w, 0, w->viewport()->height(), red), 0);

    ViewItem(cmd::ShowSequenceAnnotations)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(w->AnnotationAreaTop(), w->viewport()->height());  // nothing at the foot
    const QImage img = Picture(*w);
    // Row 0 where it was; its SS line (the helix in red) on the next line, its PP line (blue
    // shades) on the one after; row 1 two lines lower than before, its pixels unchanged, and
    // row 2 after it.
    EXPECT_EQ(LetterBand(img, *w, lh), LetterBand(plain, *w, lh));
    EXPECT_GT(CountInBand(img, *w, 2 * lh, lh, red), 0);
    EXPECT_EQ(CountInBand(img, *w, lh, lh, red), 0);
    EXPECT_EQ(CountInBand(img, *w, 4 * lh, lh, red), 0);
    int blue = 0;
    for (int x = w->View().LetterX(); x < w->View().LetterX() + 14 * w->CharWidth(); ++x)
        blue += qBlue(img.pixel(x, 3 * lh + lh / 2)) > qRed(img.pixel(x, 3 * lh + lh / 2));
    EXPECT_GT(blue, 0);
    EXPECT_EQ(LetterBand(img, *w, 4 * lh), LetterBand(plain, *w, 2 * lh));
    EXPECT_EQ(LetterBand(img, *w, 5 * lh), LetterBand(plain, *w, 3 * lh));

    // Clicks: on row 1's line, on row 0's structure line (its own row), on row 2.
    const struct {
        int y;
        int row;
    } clicks[] = {{4 * lh + lh / 2, 1}, {2 * lh + lh / 2, 0}, {5 * lh + lh / 2, 2}};
    for (const auto& c : clicks) {
        const QPoint at(w->View().LetterX() + 5 * w->CharWidth() + w->CharWidth() / 2, c.y);
        QTest::mouseClick(w->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
        EXPECT_EQ(w->Doc().nCurSeq(), c.row) << c.y;
        EXPECT_EQ(w->Doc().nCurPos(), 5) << c.y;
        // The caret stands on the row's own line.
        EXPECT_EQ(w->CellOrigin(5, c.row).y(), c.row == 0 ? lh : (c.row + 3) * lh);
    }

    // A picture of the whole alignment has the same lines: the height grows by two lines and
    // row 1 stands under row 0's lines.
    qv::PaintView view = w->View();
    const qv::PictureSize size = qv::WholePictureSize(w->Doc(), view);
    view.annotations.sequenceLines = false;
    EXPECT_EQ(size.height, qv::WholePictureSize(w->Doc(), view).height + 2 * lh);
    view.annotations.sequenceLines = true;
    QImage picture(size.width, size.height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter p(&picture);
        qv::QtCanvas canvas(p);
        qv::PaintWindow(w->Doc(), view, canvas, qv::PaintMode::WholeBitmap);
    }
    EXPECT_GT(CountInBand(picture, *w, 2 * lh, lh, red), 0);
    EXPECT_EQ(CountInBand(picture, *w, 4 * lh, lh, red), 0);
}

TEST_F(AnnotationRowsFrame, RowDragsAndScrollingCountTheLines)
{
    qv::EditWindow* w = OpenSeed("helix.sto");
    ASSERT_NE(w, nullptr);
    ViewItem(cmd::ShowSequenceAnnotations)->trigger();
    QApplication::processEvents();
    const int lh = w->LineHeight();
    // HBA_HUMAN's name, on the sixth line (under MYG_PHYCA's two lines and HBB_HUMAN), is
    // dragged up over MYG_PHYCA's probability line (MYG_PHYCA's row: HBA_HUMAN goes first)
    // and back down to the second line, which is then MYG_PHYCA's own line (HBA_HUMAN has no
    // lines of its own): it stays second.
    QWidget* vp = w->viewport();
    const auto send = [vp](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(at), QPointF(vp->mapToGlobal(at)), Qt::LeftButton, held,
                      Qt::NoModifier);
        QApplication::sendEvent(vp, &e);
    };
    const int nameX = 30;
    send(QEvent::MouseButtonPress, QPoint(nameX, 5 * lh + lh / 2), Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(nameX, 3 * lh + lh / 2), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(w->Doc().Entry(0).sName.str(), "HBA_HUMAN/1-14");
    send(QEvent::MouseMove, QPoint(nameX, 2 * lh + lh / 2), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPoint(nameX, 2 * lh + lh / 2), Qt::NoButton);
    QApplication::processEvents();
    EXPECT_EQ(w->Doc().Entry(0).sName.str(), "MYG_PHYCA/1-14");
    EXPECT_EQ(w->Doc().Entry(1).sName.str(), "HBA_HUMAN/1-14");
    EXPECT_EQ(w->Doc().Entry(2).sName.str(), "HBB_HUMAN/2-15");

    // A window five lines high: scrolled to its end, the last row's line is inside the
    // window, though the rows with their lines take six lines.
    QMdiSubWindow* sub = frame->MdiArea()->activeSubWindow();
    sub->showNormal();
    sub->resize(600, sub->height() - vp->height() + 5 * lh + lh / 2);
    QApplication::processEvents();
    ASSERT_LT(vp->height(), 6 * lh);
    w->verticalScrollBar()->setValue(w->verticalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_EQ(w->View().nLastSeq, 2);
    EXPECT_LE(w->CellOrigin(0, 2).y() + lh, vp->height());
    EXPECT_GE(w->CellOrigin(0, 2).y(), lh);
}
