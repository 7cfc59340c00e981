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

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTemporaryDir>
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
        QFile sto(dir.filePath(QStringLiteral("seed.sto")));
        ASSERT_TRUE(sto.open(QIODevice::WriteOnly));
        sto.write(kSeed);
        sto.close();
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

    qv::EditWindow* OpenSeed()
    {
        NullSink sink;
        qv::HostEnv env;
        env.settingsPath = settings;
        env.programDir = QV_BIN_DIR;
        env.sink = &sink;
        qv::OpenResult r = qv::OpenDocument(
            env, dir.filePath(QStringLiteral("seed.sto")).toStdString(), qv::OpenAll);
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
    // Conservation, SS_cons, PP_cons and the cursor row's PP line, four rows at the foot.
    EXPECT_EQ(w->AnnotationAreaTop(), w->viewport()->height() - 4 * w->LineHeight());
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
    // The names stand in the name column: dark pixels left of the divider on each row.
    for (int line = 0; line < 4; ++line) {
        int dark = 0;
        const int y0 = w->AnnotationAreaTop() + line * w->LineHeight();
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
