// The document's capacities (MaxSeqCount rows, MaxSeqLength letters per row) reached by
// opening, adding, pasting, typing and aligning: the document never holds more, and what it
// held before is not lost.
#include <cstdlib>

#include "add_path.h"
#include "align_path.h"
#include "doc_observer.h"
#include "host_fixture.h"
#include "letters.h"
#include "open_path.h"

namespace {

using namespace qvt;
using qv::MaxSeqCount;
using qv::MaxSeqLength;

// A PEARSON file of `rows` one-letter sequences.
std::string ManyRows(int rows)
{
    std::string s;
    s.reserve(static_cast<size_t>(rows) * 12);
    for (int i = 0; i < rows; ++i)
        s += ">s" + std::to_string(i) + "\nK\n";
    return s;
}

bool WithinCapacity(const qv::AlignmentDoc& doc)
{
    if (doc.nSeqCount() > MaxSeqCount || doc.nMaxLength() > MaxSeqLength)
        return false;
    for (int r = 0; r < doc.nSeqCount(); ++r)
        if (static_cast<int>(doc.Entry(r).sLetters.str().size()) > MaxSeqLength)
            return false;
    return true;
}

const char* Pearson = "[OpenSequences]\nPEARSON files=rdssq.so,*.ssq\n";

TEST(Capacity, OpeningMoreRowsThanFitKeepsTheFirst)
{
    const ScratchDir dir("capopen");
    HostSetup h(dir, Pearson);
    const struct {
        int rows;
    } cases[] = {{MaxSeqCount}, {MaxSeqCount + 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        WriteFile(dir.File("many.ssq"), ManyRows(c.rows));
        const qv::OpenResult r = qv::OpenDocument(h.env, dir.File("many.ssq"), qv::OpenAll);
        ASSERT_EQ(r.result, 1);
        EXPECT_EQ(r.doc->nSeqCount(), MaxSeqCount);
        EXPECT_EQ(r.doc->Entry(MaxSeqCount - 1).sName.str(), "s" + std::to_string(MaxSeqCount - 1));
    }
}

TEST(Capacity, AddingToAFullDocumentAddsNothingAndKeepsTheRows)
{
    const ScratchDir dir("capadd");
    HostSetup h(dir, Pearson);
    WriteFile(dir.File("more.ssq"), ">x\nACDE\n>y\nFGHI\n");
    const struct {
        int startRows;
        int expectRows;
    } cases[] = {{MaxSeqCount, MaxSeqCount}, {MaxSeqCount - 1, MaxSeqCount}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.startRows);
        auto doc = std::make_unique<qv::AlignmentDoc>(std::vector<std::string>(c.startRows, "K"),
                                                      std::vector<std::string>(c.startRows, "n"));
        EXPECT_EQ(qv::AddFromFile(h.env, dir.File("more.ssq"), *doc, qv::OpenAll), 1);
        EXPECT_EQ(doc->nSeqCount(), c.expectRows);
        EXPECT_EQ(doc->Entry(c.startRows - 1).sLetters.str(), "K");
        if (c.expectRows > c.startRows) {
            EXPECT_EQ(doc->Entry(c.startRows).sLetters.str(), "ACDE");
        }
    }
}

TEST(Capacity, OpeningTheLongestAcceptedRow)
{
    // A row is accepted while its length x 1.3 stays within MaxSeqLength; a longer one is
    // refused with a message instead of being cut.
    const ScratchDir dir("caplong");
    HostSetup h(dir, Pearson);
    const int longest = static_cast<int>(MaxSeqLength / 1.3);
    const struct {
        int length;
        int result;
    } cases[] = {{longest, 1}, {longest + 1, -1}, {MaxSeqLength + 10, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        WriteFile(dir.File("long.ssq"), ">a\n" + std::string(c.length, 'W') + "\n>b\nK\n");
        h.sink.ids.clear();
        const qv::OpenResult r = qv::OpenDocument(h.env, dir.File("long.ssq"), qv::OpenAll);
        EXPECT_EQ(r.result, c.result);
        if (c.result == 1) {
            EXPECT_EQ(r.doc->Entry(0).sLetters.str().size(), static_cast<size_t>(c.length));
        } else {
            EXPECT_EQ(h.sink.ids, std::vector<int>{qv::MsgSeqTooLong});
        }
    }
}

// Observes the messages a document asks its window to show.
struct MessageLog : qv::DocObserver {
    void ShowMessage(int id) override { ids.push_back(id); }
    std::vector<int> ids;
};

TEST(Capacity, TypingAndPastingIntoAFullRow)
{
    // A row at MaxSeqLength takes an insertion only when what falls off its end is a gap;
    // otherwise the edit is refused with 7052 and nothing changes (no undo snapshot either).
    const std::string letters(MaxSeqLength, 'A');
    const std::string endGap = std::string(MaxSeqLength - 1, 'A') + "-";
    const struct {
        const char* what;
        const std::string& row;
        int col;
        bool accepted;
    } cases[] = {
        {"letters, at the start", letters, 0, false},
        {"letters, in the middle", letters, MaxSeqLength / 2, false},
        {"letters, at the end", letters, MaxSeqLength, false},
        {"end gap, at the start", endGap, 0, true},
        {"end gap, in the middle", endGap, MaxSeqLength / 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* edit : {"type", "paste"}) {
            SCOPED_TRACE(edit);
            qv::AlignmentDoc doc(std::vector<std::string>{c.row, "KK"}, {"full", "short"});
            MessageLog log;
            doc.SetObserver(&log);
            doc.SetInsertEnable(1);
            doc.MoveCursor(c.col, 0);
            const int r = std::string(edit) == "type"
                              ? doc.InsertAtCursor('W', {true})
                              : doc.Paste("W\r\nYYY\r\nthird line beyond the last row\r\n");
            EXPECT_TRUE(WithinCapacity(doc));
            if (!c.accepted) {
                EXPECT_EQ(r, 0);
                EXPECT_EQ(log.ids, std::vector<int>{qv::kMsgSeqTooLong});
                EXPECT_EQ(Letters(doc), (std::vector<std::string>{c.row, "KK"}));
                EXPECT_FALSE(doc.bCanUndo());
                continue;
            }
            EXPECT_EQ(r, 1);
            EXPECT_TRUE(log.ids.empty());
            std::string expect = c.row.substr(0, MaxSeqLength - 1);
            expect.insert(static_cast<size_t>(c.col), "W");
            EXPECT_EQ(doc.Entry(0).sLetters.str(), expect) << "only the end gap may go";
            doc.Undo();
            EXPECT_EQ(doc.Entry(0).sLetters.str(), c.row);
        }
    }
}

TEST(Capacity, AligningFullRowsStaysWithinTheRowLength)
{
    // The test aligner widens every row by two gaps; full-length rows must come back cut to
    // the row length without losing a residue.
    const ScratchDir dir("capalign");
    HostSetup h(dir, "[MultAlign]\nMultAlignName=" + Module("qvt_aligner_widen") + "\n");
    const std::vector<std::string> rows = {std::string(MaxSeqLength, 'A'),
                                           std::string(MaxSeqLength - 1, 'C') + "-"};
    auto doc = MakeDoc(rows);
    EXPECT_EQ(qv::MultAlign(h.env, *doc), 1);
    EXPECT_TRUE(WithinCapacity(*doc));
    EXPECT_EQ(Letters(*doc), rows);
}

}  // namespace
