// Adding sequences from a file to an open document: order, capacity, messages, and the
// document left as it was when the addition fails.
#include "add_path.h"
#include "host_fixture.h"
#include "letters.h"
#include "recent_file_list.h"

namespace {

using namespace qvt;

// Adds sequences from files to an open document through qv::AddFromFile and checks the return
// value, the message ids and the rows afterwards. Each test writes settings and an input file into
// a scratch directory, builds a document with MakeDoc, adds, and compares. The settings name one
// filter library, so exchanging that library or the text of the input file selects the outcome: 1
// for an addition, 0 for nothing chosen, -1 for a failure. The [RecentFiles] entry /old is there
// so that a test can see whether an addition touches the list.
std::string Settings(const std::string& lib)
{
    return "[OpenSequences]\nT=" + Module(lib) + ",*.qvt\n[RecentFiles]\nFile1=/old\n";
}

// The three rows differ in length (3, 4 and 2), so a swapped or cut row shows up in the letters
// and the longest, CCCC, sets the maximum length.
const std::string Three = "QVTEST\nseq n1 AAA\nseq n2 CCCC\nseq n3 DD\n";

struct AddCase {
    const char* what;
    std::string lib;
    std::string file;
    int result;
    // Ids in the order shown; an empty list means the call must stay silent, which also holds for
    // the -1 of a file that no filter accepts.
    std::vector<int> messages;
    std::vector<std::string> names;  // the document afterwards
};

TEST(AddPath, Cases)
{
    const std::vector<std::string> five = {"e1", "e2", "e3", "e4", "e5"};
    // Works on a copy, because five is also the expected outcome of the cases that must leave the
    // document alone.
    auto with = [&](std::vector<std::string> extra) {
        auto v = five;
        v.insert(v.end(), extra.begin(), extra.end());
        return v;
    };
    const AddCase cases[] = {
        {"three added after five, in file order",
         "qvt_filter",
         Three,
         1,
         {},
         with({"n1", "n2", "n3"})},
        {"nothing chosen", "qvt_filter", "QVTEST\ninit 0\nseq n1 A\n", 0, {}, five},
        {"sequence without letters",
         "qvt_filter",
         "QVTEST\nseq n1 A\nseq n2 -\n",
         -1,
         {7037},
         five},
        {"sequence without a name", "qvt_filter", "QVTEST\nseq n1 A\nseq - C\n", -1, {7037}, five},
        {"InitGetSeq missing", "qvt_filter_noinit", Three, -1, {7037}, five},
        {"InitGetSeq -1", "qvt_filter", "QVTEST\ninit -1\nseq n1 A\n", -1, {7037}, five},
        {"maximum length 0", "qvt_filter", "QVTEST\nmaxlen 0\nseq n1 A\n", -1, {7037}, five},
        {"too long", "qvt_filter", "QVTEST\nmaxlen 30000\nseq n1 A\n", -1, {7052}, five},
        {"GetSeqByNum missing", "qvt_filter_nobynum", Three, -1, {7037}, five},
        {"IsValidFile missing", "qvt_filter_noisvalidfile", Three, -1, {7035}, five},
        {"library missing", "nosuch", Three, -1, {7034}, five},
        {"no filter accepts", "qvt_filter", "plain text\n", -1, {}, five},
    };
    // Directory, host and document are made anew for each case, so messages and settings of one
    // case cannot reach the next.
    for (const auto& c : cases) {
        const ScratchDir dir("add");
        HostSetup h(dir, Settings(c.lib));
        WriteFile(dir.File("in.qvt"), c.file);
        auto doc = MakeDoc({"A", "C", "D", "E", "F"}, five);
        EXPECT_EQ(qv::AddFromFile(h.env, dir.File("in.qvt"), *doc), c.result) << c.what;
        EXPECT_EQ(h.sink.ids, c.messages) << c.what;
        // In the failing cases the first sequence is often valid (n1 A before a bad n2), so this
        // also shows that no part of a failed addition stays behind.
        EXPECT_EQ(Names(*doc), c.names) << c.what;
        // Adding is not opening: the list stays at /old even when the result is 1.
        EXPECT_EQ(qv::RecentFiles(h.env.settingsPath), std::vector<std::string>{"/old"}) << c.what;
    }
}

// The second call appends after the rows of the first, so m1 follows n3. The maximum length
// follows the longest row of both files: 2 for KK, 4 after CCCC, 7 after WWWWWWW.
TEST(AddPath, LettersOfAddedRowsAndTwoFilesInOrder)
{
    const ScratchDir dir("addtwo");
    HostSetup h(dir, Settings("qvt_filter"));
    WriteFile(dir.File("a.qvt"), Three);
    WriteFile(dir.File("b.qvt"), "QVTEST\nseq m1 WWWWWWW\n");
    auto doc = MakeDoc({"KK"}, {"k"});
    ASSERT_EQ(qv::AddFromFile(h.env, dir.File("a.qvt"), *doc), 1);
    ASSERT_EQ(qv::AddFromFile(h.env, dir.File("b.qvt"), *doc), 1);
    EXPECT_EQ(Names(*doc), (std::vector<std::string>{"k", "n1", "n2", "n3", "m1"}));
    EXPECT_EQ(Letters(*doc), (std::vector<std::string>{"KK", "AAA", "CCCC", "DD", "WWWWWWW"}));
    EXPECT_EQ(doc->nMaxLength(), 7);
}

// Without an [OpenSequences] section the failure is reported with 7034, unlike a configured filter
// that declines the file, which gives -1 and no message. The file x is never written, as the
// missing filters alone decide the result.
TEST(AddPath, NoFiltersConfigured)
{
    const ScratchDir dir("addnone");
    HostSetup h(dir, "[RecentFiles]\n");
    auto doc = MakeDoc({"A"});
    EXPECT_EQ(qv::AddFromFile(h.env, dir.File("x"), *doc), -1);
    EXPECT_EQ(h.sink.ids, std::vector<int>{7034});
}

// The file holds five sequences. A full document takes none and leaves out 5; one with two free
// places takes a and b and leaves out 3. The result is 1 in both cases, so the caller learns of
// the rows left out only through the message.
TEST(AddPath, CapacityLimitsTheRowsAdded)
{
    struct CapCase {
        int rowsBefore;
        int rowsAfter;
        const char* leftOut;  // the count message 7073 gives
    } cases[] = {{qv::MaxSeqCount, qv::MaxSeqCount, "the last 5 of them"},
                 {qv::MaxSeqCount - 2, qv::MaxSeqCount, "the last 3 of them"}};
    for (const auto& c : cases) {
        const ScratchDir dir("addcap");
        HostSetup h(dir, Settings("qvt_filter"));
        WriteFile(dir.File("five.qvt"), "QVTEST\nseq a A\nseq b C\nseq c D\nseq d E\nseq e F\n");
        std::vector<std::string> rows(c.rowsBefore, "MK");
        auto doc = MakeDoc(rows, std::vector<std::string>(c.rowsBefore, "r"));
        EXPECT_EQ(qv::AddFromFile(h.env, dir.File("five.qvt"), *doc), 1);
        // The rows that did not fit are counted, never dropped without a word.
        ASSERT_EQ(h.sink.ids, std::vector<int>{7073});
        EXPECT_NE(h.sink.texts[0].find(c.leftOut), std::string::npos) << h.sink.texts[0];
        ASSERT_EQ(doc->nSeqCount(), c.rowsAfter);
        // Only the second case has new rows to look at: with two places free, a and b fill the
        // last two. In a full document the last rows are still the old ones named r.
        if (c.rowsBefore < qv::MaxSeqCount) {
            EXPECT_EQ(doc->Entry(c.rowsAfter - 2).sName.str(), "a");
            EXPECT_EQ(doc->Entry(c.rowsAfter - 1).sName.str(), "b");
        }
    }
}

// With more than one undo level an addition is a step of its own; with one it takes no
// snapshot (Undo then also drops the rows added after the last edit, as it always did).
TEST(AddPath, AdditionIsOneUndoStepWithManyLevels)
{
    struct LevelCase {
        int levels;
        const char* file;
        bool undoable;
    } cases[] = {{100, "QVTEST\nseq n1 AAA\nseq n2 CCCC\n", true},
                 {1, "QVTEST\nseq n1 AAA\nseq n2 CCCC\n", false},
                 {100, "QVTEST\ninit 0\nseq n1 A\n", false}};
    for (const auto& c : cases) {
        const ScratchDir dir("addundo");
        HostSetup h(dir, Settings("qvt_filter"));
        WriteFile(dir.File("in.qvt"), c.file);
        auto doc = MakeDoc({"KK", "MM"}, {"k", "m"});
        // The level count has to be set before the addition, since it decides whether a snapshot
        // is taken.
        doc->SetUndoLevels(c.levels);
        // The result is not checked here, because the init 0 case returns 0 while the others add
        // rows.
        qv::AddFromFile(h.env, dir.File("in.qvt"), *doc);
        const std::vector<std::string> after = Names(*doc);
        EXPECT_EQ(doc->bCanUndo(), c.undoable) << c.file;
        if (!c.undoable)
            continue;
        EXPECT_EQ(after, (std::vector<std::string>{"k", "m", "n1", "n2"}));
        ASSERT_EQ(doc->Undo(), 1);
        EXPECT_EQ(Names(*doc), (std::vector<std::string>{"k", "m"}));
        // The maximum length has to go back and forth with the rows: 2 from KK after Undo, 4 from
        // CCCC after Redo.
        EXPECT_EQ(doc->nMaxLength(), 2);
        ASSERT_EQ(doc->Redo(), 1);
        EXPECT_EQ(Names(*doc), after);
        EXPECT_EQ(doc->nMaxLength(), 4);
    }
}

}  // namespace
