// Copy, Cut and Paste on real editor windows with the real clipboard: the block text with
// CR LF, the two pictures of the visible part and their size, pasting with and without
// insertion enabled, the keys, and the Paste enabling rule.
#include "dialog_test_support.h"

#include "clipboard_commands.h"
#include "command_ids.h"

#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <QXmlStreamReader>

#include <cstring>

namespace qvtest {
namespace {

// Each test gets a fixture with an emptied clipboard and reaches the editor through real commands
// or key events, then reads back both the clipboard and the document. The static helpers hide the
// argument order of the document calls and give value copies that can be compared later.
class ClipboardTest : public DialogTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first. The clear is needed because the system clipboard is shared
        // and outlives a single test, so text from an earlier test could otherwise enable Paste or
        // satisfy a comparison.
        DialogTest::SetUp();
        QGuiApplication::clipboard()->clear();
    }
    // Qt keeps ownership of the returned object and may invalidate it when the clipboard changes.
    // That is why the tests call this again after every copy and don't hold the pointer.
    static const QMimeData* Mime() { return QGuiApplication::clipboard()->mimeData(); }
    // Setting text replaces the whole clipboard content, so pictures left by an earlier Copy are
    // gone as well.
    static void SetClipboardText(const char* text)
    {
        QGuiApplication::clipboard()->setText(QString::fromLatin1(text));
    }
    // Takes row before position, while SetSelection wants position before row. Swapping the two
    // here lets the calls read as "row 1, position 10 to row 3, position 15".
    static void Select(qv::AlignmentDoc& d, int startSeq, int startPos, int endSeq, int endPos)
    {
        d.SetSelection(startPos, startSeq, endPos, endSeq);
    }
    // Copies the stored letters of all rows in sequence order. The result is independent of the
    // document, so a list taken before a command still shows the old state afterwards.
    static std::vector<std::string> Rows(qv::EditWindow* w)
    {
        std::vector<std::string> v;
        for (int r = 0; r < w->Doc().nSeqCount(); ++r)
            v.push_back(w->Doc().Entry(r).sLetters.str());
        return v;
    }
};

TEST_F(ClipboardTest, CopyPutsBlockTextWithCrLfAndKeepsTheDocument)
{
    qv::EditWindow* w = Open({"AAAAAAAAAAAAAAAAAAAA", "CCCCCCCCCCCCCCCCCCCC", "DDDDDDDDDDDD",
                              "EEEEEEEEEEEEEEEEEEEE", "FFFFFFFFFFFFFFFFFFFF"});
    // The end position is exclusive and each selected row gives one line, cut off at the row's own
    // length. With positions 10 to 15, the 20-letter rows give five letters and the 12-letter row
    // only positions 10 and 11, "DD". A row that ends before the block still gives an empty line,
    // so two such rows give two bare CR LF pairs.
    struct Case {
        const char* name;
        int startSeq, startPos, endSeq, endPos;
        const char* text;
    } cases[] = {
        {"short middle row", 1, 10, 3, 15, "CCCCC\r\nDD\r\nEEEEE\r\n"},
        {"anchor after end", 3, 15, 1, 10, "CCCCC\r\nDD\r\nEEEEE\r\n"},
        {"beyond every row", 0, 25, 1, 30, "\r\n\r\n"},
        {"gaps and case as stored", 4, 0, 4, 3, "FFF\r\n"},
    };
    const auto before = Rows(w);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Select(w->Doc(), c.startSeq, c.startPos, c.endSeq, c.endPos);
        Command(w, qv::cmd::Copy);
        ASSERT_NE(Mime(), nullptr);
        ASSERT_TRUE(Mime()->hasText());
        EXPECT_EQ(Mime()->text().toStdString(), c.text);
        EXPECT_EQ(Rows(w), before);
        // For the case whose anchor lies after the end, this expects 15 and not 10: copying may
        // order the corners for itself but must leave the stored selection as it was made.
        EXPECT_EQ(w->Doc().nSelStartPos(), c.startPos);
    }
    // Letters are copied exactly: lower case and gaps stay.
    qv::EditWindow* mixed = Open({"ac-DE-f"});
    Select(mixed->Doc(), 0, 1, 0, 6);
    Command(mixed, qv::cmd::Copy);
    EXPECT_EQ(Mime()->text().toStdString(), "c-DE-\r\n");
}

TEST_F(ClipboardTest, CopyWithoutSelectionPutsOnlyPicturesAndPasteIsGrayed)
{
    qv::EditWindow* w = Open({"ACDEFGHIKL", "ACDEFGHIKL"});
    // Old text makes Paste available first, so the later checks prove that Copy replaced it: a
    // clipboard with pictures but no text has to turn Paste off, in the window's command state and
    // on the tool button alike.
    SetClipboardText("old");
    EXPECT_TRUE(w->StateOf(qv::cmd::Paste).enabled);
    EXPECT_TRUE(frame->IsToolButtonEnabled(qv::cmd::Paste));
    Command(w, qv::cmd::Copy);
    ASSERT_NE(Mime(), nullptr);
    EXPECT_FALSE(Mime()->hasText());
    EXPECT_TRUE(Mime()->hasImage());
    EXPECT_TRUE(Mime()->hasFormat(QString::fromLatin1(qv::kWmfMimeType)));
    EXPECT_TRUE(Mime()->hasFormat(QString::fromLatin1(qv::kSvgMimeType)));
    EXPECT_FALSE(w->StateOf(qv::cmd::Paste).enabled);
    EXPECT_FALSE(frame->IsToolButtonEnabled(qv::cmd::Paste));
    // Ctrl+Insert copies too, with the text now that there is a selection.
    Select(w->Doc(), 0, 2, 1, 4);
    QTest::keyClick(w, Qt::Key_Insert, Qt::ControlModifier);
    ASSERT_TRUE(Mime()->hasText());
    EXPECT_EQ(Mime()->text().toStdString(), "DE\r\nDE\r\n");
    EXPECT_TRUE(w->StateOf(qv::cmd::Paste).enabled);
    EXPECT_TRUE(frame->IsToolButtonEnabled(qv::cmd::Paste));
}

TEST_F(ClipboardTest, PicturesShowTheVisiblePartAndNeverExceedTheClientArea)
{
    // The first case is far larger than its window, so the picture has to be cut to the client
    // area. The second fits with room to spare, so the picture has to shrink to the content.
    struct Case {
        const char* name;
        int rows, length;
        QSize window;
        bool limitedByClient;
    } cases[] = {
        {"long alignment, small window", 40, 400, QSize(300, 160), true},
        {"small alignment, large window", 2, 10, QSize(700, 500), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> rows(size_t(c.rows), std::string(size_t(c.length), 'W'));
        qv::EditWindow* w = Open(rows);
        w->parentWidget()->resize(c.window);
        // The resize has to reach the viewport before anything is measured. The expected limit is
        // read from the viewport afterwards, because the size in the table is that of the
        // surrounding window.
        QApplication::processEvents();
        Command(w, qv::cmd::Copy);
        const QImage image = qvariant_cast<QImage>(Mime()->imageData());
        ASSERT_FALSE(image.isNull());
        const QSize client = w->viewport()->size();
        EXPECT_LE(image.width(), client.width());
        EXPECT_LE(image.height(), client.height());
        if (c.limitedByClient) {
            EXPECT_EQ(image.size(), client);
        } else {
            // Two rows of ten letters give ten character widths plus the name area and 14 pixels
            // across, and three line heights down, one more than the number of rows.
            EXPECT_EQ(image.width(), c.length * w->CharWidth() + w->NameWidth() + 14);
            EXPECT_EQ(image.height(), (c.rows + 1) * w->LineHeight());
        }
        // Something was drawn: the picture is not blank white.
        bool drawn = false;
        for (int y = 0; y < image.height() && !drawn; ++y)
            for (int x = 0; x < image.width() && !drawn; ++x)
                drawn = image.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_TRUE(drawn);
        // The metafile: a placeable header whose bounds are the same picture size.
        const QByteArray wmf = Mime()->data(QString::fromLatin1(qv::kWmfMimeType));
        // A placeable header takes 22 bytes and the standard metafile header after it 18. Checking
        // the length first keeps the copies below inside the buffer.
        ASSERT_GE(wmf.size(), 22 + 18);
        quint32 key = 0;
        std::memcpy(&key, wmf.constData(), 4);
        EXPECT_EQ(key, 0x9AC6CDD7u);
        qint16 bounds[4];
        // The bounds start at byte 6, after the four-byte key and a two-byte handle, as left, top,
        // right and bottom in 16 bits each. Width is therefore entry 2 minus entry 0, and height
        // entry 3 minus entry 1.
        std::memcpy(bounds, wmf.constData() + 6, 8);
        EXPECT_EQ(bounds[2] - bounds[0], image.width());
        EXPECT_EQ(bounds[3] - bounds[1], image.height());
        // The SVG: well-formed, the same size, the letters as text.
        QXmlStreamReader svg(Mime()->data(QString::fromLatin1(qv::kSvgMimeType)));
        int texts = 0;
        QString letters;
        while (!svg.atEnd()) {
            if (svg.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (svg.name() == QLatin1String("svg")) {
                // toInt gives 0 for text that isn't a plain integer, so a size written with a unit
                // such as "px" would fail here too.
                EXPECT_EQ(svg.attributes().value("width").toInt(), image.width());
                EXPECT_EQ(svg.attributes().value("height").toInt(), image.height());
            } else if (svg.name() == QLatin1String("text")) {
                ++texts;
                // readElementText moves on to the closing tag and raises a reader error if it
                // meets a child element, which the hasError check after the loop then reports.
                letters += svg.readElementText();
            }
        }
        EXPECT_FALSE(svg.hasError()) << svg.errorString().toStdString();
        EXPECT_GT(texts, 0);
        EXPECT_TRUE(letters.contains(QLatin1String("WWWW")));
        w->Doc().TakeSavedSnapshot();
        w->parentWidget()->close();
    }
}

TEST_F(ClipboardTest, PictureLeavesOutTheSelectionAndFollowsScrolling)
{
    // Every row starts with 30 equal letters and continues with a different one. Rows of a single
    // letter could look the same after scrolling, and the last comparison would prove nothing.
    std::vector<std::string> rows;
    for (int r = 0; r < 6; ++r)
        rows.push_back(std::string(30, 'A') + std::string(300, "CDEFG"[r % 5]));
    qv::EditWindow* w = Open(rows);
    const QImage plain = qv::VisibleImage(*w);
    ASSERT_FALSE(plain.isNull());
    Select(w->Doc(), 0, 0, 3, 8);
    // The selection was set on the document directly, so the window is told by hand before the
    // second picture is taken. Equality is then checked over the whole image, so even one
    // highlighted pixel would fail.
    w->SelectionChanged();
    EXPECT_EQ(qv::VisibleImage(*w), plain);
    // After scrolling to the right the picture shows other columns.
    w->ScrollBy(40, 0);
    EXPECT_NE(qv::VisibleImage(*w), plain);
}

TEST_F(ClipboardTest, PasteRowByRowFromTheCursor)
{
    // Line n of the text goes into the row n below the cursor, at the cursor's position. From row
    // 1, position 2, "AB" and "CD" fill rows 1 and 2, and "EF" has no row left. Position 9 in a
    // four-letter row appends without filling the distance with gaps. With insertion off, one
    // letter in the second line refuses the whole paste, so the gaps of the first line aren't
    // inserted either.
    struct Case {
        const char* name;
        const char* text;
        int curSeq, curPos;
        bool insertEnable;
        std::vector<std::string> rows;
        bool refused;
    } cases[] = {
        {"lines beyond the last row ignored",
         "AB\r\nCD\r\nEF\r\n",
         1,
         2,
         true,
         {"KKKK", "KKABKK", "KKCDKK"},
         false},
        {"last line without CR LF", "AB\r\nCD", 0, 1, true, {"KABKKK", "KCDKKK", "KKKK"}, false},
        {"appended to shorter rows", "AB\r\n", 2, 9, true, {"KKKK", "KKKK", "KKKKAB"}, false},
        {"only gaps while insertion is off",
         "--\r\n-\r\n",
         0,
         0,
         false,
         {"--KKKK", "-KKKK", "KKKK"},
         false},
        {"a letter while insertion is off",
         "--\r\n-A\r\n",
         0,
         0,
         false,
         {"KKKK", "KKKK", "KKKK"},
         true},
        {"text as received", "a x\r\n", 0, 4, true, {"KKKKa x", "KKKK", "KKKK"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qv::EditWindow* w = Open({"KKKK", "KKKK", "KKKK"});
        w->Doc().SetInsertEnable(c.insertEnable);
        // SetCursor takes the position first and then the row, the reverse of the order in the
        // table.
        w->Doc().SetCursor(c.curPos, c.curSeq);
        // The frame is shared by all cases, so its messages are emptied to count only those of
        // this paste.
        frame->messages.clear();
        SetClipboardText(c.text);
        Command(w, qv::cmd::Paste);
        EXPECT_EQ(Rows(w), c.rows);
        EXPECT_EQ(w->Doc().nCurSeq(), c.curSeq);  // the cursor stays
        if (c.refused) {
            ASSERT_EQ(frame->messages.size(), 1u);
            EXPECT_EQ(frame->messages[0].textId, 7038);
            EXPECT_FALSE(w->Doc().IsModified());
        } else {
            EXPECT_TRUE(frame->messages.empty());
            // One undo step takes the whole paste back.
            Command(w, qv::cmd::Undo);
            EXPECT_EQ(Rows(w), (std::vector<std::string>{"KKKK", "KKKK", "KKKK"}));
        }
        w->Doc().TakeSavedSnapshot();
        w->parentWidget()->close();
    }
}

TEST_F(ClipboardTest, ShiftInsertPastesAndEmptyClipboardChangesNothing)
{
    qv::EditWindow* w = Open({"KKKK", "KKKK"});
    w->Doc().SetInsertEnable(1);
    Command(w, qv::cmd::Paste);  // nothing on the clipboard
    EXPECT_EQ(Row(w, 0), "KKKK");
    // A paste with nothing to insert must not leave an undo step behind.
    EXPECT_FALSE(w->Doc().bCanUndo());
    SetClipboardText("W\r\nY\r\n");
    w->Doc().SetCursor(1, w->Doc().nCurSeq());
    QTest::keyClick(w, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(Row(w, 0), "KWKKK");
    EXPECT_EQ(Row(w, 1), "KYKKK");
}

TEST_F(ClipboardTest, CutAndShiftDeleteCopyThenDelete)
{
    // Positions 1 and 2 of both rows are cut, so "ACDEF" becomes "AEF" and "GHIKL" becomes "GKL".
    // With deletion off the rows stay whole and message 7039 appears, yet the block is still
    // expected on the clipboard, since copying comes first.
    struct Case {
        const char* name;
        bool deleteEnable;
        bool useKey;
        std::vector<std::string> rows;
        int message;
    } cases[] = {
        {"cut", true, false, {"AEF", "GKL"}, 0},
        {"shift+delete", true, true, {"AEF", "GKL"}, 0},
        {"cut refused", false, false, {"ACDEF", "GHIKL"}, 7039},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases expect the same text, so without this clear a cut that copied nothing would
        // pass on what the case before it left.
        QGuiApplication::clipboard()->clear();
        qv::EditWindow* w = Open({"ACDEF", "GHIKL"});
        w->Doc().SetDeleteEnable(c.deleteEnable);
        Select(w->Doc(), 0, 1, 1, 3);
        frame->messages.clear();
        if (c.useKey)
            QTest::keyClick(w, Qt::Key_Delete, Qt::ShiftModifier);
        else
            Command(w, qv::cmd::Cut);
        ASSERT_NE(Mime(), nullptr);
        EXPECT_EQ(Mime()->text().toStdString(), "CD\r\nHI\r\n");
        EXPECT_EQ(Rows(w), c.rows);
        // Zero means that no message is expected by the table; the message list is looked at only
        // for the refused case.
        if (c.message) {
            ASSERT_EQ(frame->messages.size(), 1u);
            EXPECT_EQ(frame->messages[0].textId, c.message);
        }
        w->Doc().TakeSavedSnapshot();
        w->parentWidget()->close();
    }
}

}  // namespace
}  // namespace qvtest
