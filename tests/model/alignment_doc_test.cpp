// The document: creation, longest row, selection, residues, group mode, undo, saved state
// and automatic end gaps.
#include <gtest/gtest.h>

#include <memory>

#include "model_test_support.h"

using namespace qv;
using namespace qvtest;

// Every test here builds its own documents from short literal rows, drives them through the public
// calls and compares the whole list of letters or names afterwards, so damage to a neighbouring
// row shows up too. Most edits are then checked against two separate states: the single undo
// snapshot and the saved state, which is compared by content. Group mode, automatic end gaps and
// the row capacity each change what an edit may do, so they are set explicitly before the edit
// they affect. Tables of cases use a fresh document per case wherever the case edits it.
TEST(DocCreate, FromNullTerminatedLists)
{
    // Only the null pointer ends a list. The empty string is a real third row, which is why the
    // count is 3.
    const char* letters[] = {"AC-D", "ACDEFG", "", nullptr};
    const char* names[] = {"one", "second", "x", nullptr};
    AlignmentDoc d(letters, names, "/tmp/a.msf");
    ASSERT_EQ(d.nSeqCount(), 3);
    EXPECT_EQ(d.nMaxLength(), 6);
    EXPECT_EQ(d.nMaxNameLen(), 6);
    EXPECT_EQ(Letters(d), (std::vector<std::string>{"AC-D", "ACDEFG", ""}));
    EXPECT_EQ(Names(d), (std::vector<std::string>{"one", "second", "x"}));
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(d.Entry(r).nNumber, r);
        EXPECT_EQ(d.Entry(r).bMarked, 0);
    }
    EXPECT_EQ(d.sFileName(), "/tmp/a.msf");
    EXPECT_FALSE(d.IsModified());
    EXPECT_FALSE(d.bCanUndo());
    EXPECT_EQ(d.nSelStartPos(), -1);
    // Letter insertion starts switched off, so tests that type a letter call SetInsertEnable(1)
    // first. Inserting a gap works without it.
    EXPECT_EQ(d.bInsertEnable(), 0);
    EXPECT_EQ(d.bDeleteEnable(), 0);
    // Columns beyond a short row's end are empty, not gaps.
    EXPECT_EQ(d.Entry(0).sLetters[5], '\0');
}

TEST(DocCreate, ZeroRowsAndMissingLists)
{
    // A list holding only its terminator, null list pointers and the default constructor must all
    // give the same empty document.
    const char* none[] = {nullptr};
    AlignmentDoc a(none, none);
    AlignmentDoc b(nullptr, nullptr);
    AlignmentDoc c;
    for (AlignmentDoc* d : {&a, &b, &c}) {
        EXPECT_EQ(d->nSeqCount(), 0);
        EXPECT_EQ(d->nMaxLength(), 0);
        EXPECT_FALSE(d->HasRows());
        EXPECT_FALSE(d->IsModified());
        // Commands that need rows do nothing.
        EXPECT_EQ(d->InsertAtCursor('-'), 0);
        EXPECT_EQ(d->DeleteLeft(), 0);
        EXPECT_EQ(d->ExecuteCommand(1164), 0);
        EXPECT_EQ(d->ExecuteCommand(1155), 0);
        EXPECT_EQ(d->MoveCursor(1, 1), 0);
        EXPECT_FALSE(d->bCanUndo());
    }
}

TEST(DocCreate, ShortNameListReadsEmptyNames)
{
    // The letters list decides the number of rows. When the names run out first, the remaining
    // rows get empty names, and nothing is read beyond the terminator of the names.
    const char* letters[] = {"A", "C", nullptr};
    const char* names[] = {"n0", nullptr};
    AlignmentDoc d(letters, names);
    EXPECT_EQ(Names(d), (std::vector<std::string>{"n0", ""}));
}

// Rows built over a shared block read from it without copies; an edit copies only the edited
// row, undo and the saved state still see the block's text, and the block outlives its
// first owner for as long as any row reads from it.
TEST(DocCreate, RowsShareTheImportBlockUntilEdited)
{
    static const char kBlock[] = "AC-DE--\0GGHK\0seq1\0a longer name\0";
    auto block = std::make_shared<std::vector<char>>(kBlock, kBlock + sizeof kBlock);
    const char* base = block->data();
    // Offsets into the block count each text with its terminating zero: "AC-DE--" takes 8 bytes,
    // so "GGHK" starts at 8, "seq1" at 13 and the long name at 18.
    const char* letters[] = {base, base + 8, nullptr};
    const char* names[] = {base + 13, base + 18, nullptr};
    // The weak pointer watches the block without keeping it alive. Since the only strong reference
    // is moved into the document below, expiry shows exactly when the document has let go.
    std::weak_ptr<std::vector<char>> alive = block;
    auto d = std::make_unique<AlignmentDoc>(letters, names, "f", std::move(block));
    EXPECT_EQ(Letters(*d), (std::vector<std::string>{"AC-DE--", "GGHK"}));
    EXPECT_EQ(Names(*d), (std::vector<std::string>{"seq1", "a longer name"}));
    // Comparing addresses, not text, is what proves that the row was not copied.
    EXPECT_EQ(d->Entry(0).sLetters.BodyData(), base);
    EXPECT_EQ(d->Entry(1).sName.BodyData(), base + 18);
    // The content ends after the last residue: E is at column 4, so the result is 5. The inner gap
    // counts, the two trailing ones do not, while the row's length stays 7.
    EXPECT_EQ(d->Entry(0).sLetters.ContentEnd(), 5);
    EXPECT_EQ(d->nMaxLength(), 7);
    EXPECT_EQ(d->nMaxNameLen(), 13);
    EXPECT_FALSE(alive.expired());

    // Column 4 is just past the end of "GGHK", so the letter is appended. Without the {true}
    // argument used in other tests, the typed W is stored in lower case.
    d->SetCursor(4, 1);
    d->SetInsertEnable(1);
    ASSERT_EQ(d->InsertAtCursor('W'), 1);
    EXPECT_EQ(Letters(*d), (std::vector<std::string>{"AC-DE--", "GGHKw"}));
    EXPECT_EQ(std::string(base + 8), "GGHK");  // the block itself never changes
    EXPECT_EQ(d->Entry(0).sLetters.BodyData(), base);
    EXPECT_TRUE(d->IsModified());
    ASSERT_EQ(d->Undo(), 1);
    EXPECT_EQ(Letters(*d), (std::vector<std::string>{"AC-DE--", "GGHK"}));
    EXPECT_FALSE(d->IsModified());
    // Rows, undo and saved state all go with the document, so a reference left behind by any of
    // them would keep the block alive here.
    d.reset();
    EXPECT_TRUE(alive.expired());
}

TEST(DocRows, RecalcMaxLengthFollowsEdits)
{
    AlignmentDoc d({"AAAA", "CC", "DDD"}, DefaultNames(3));
    EXPECT_EQ(d.nMaxLength(), 4);
    // Shortening the longest row must lower the maximum to that of the remaining rows, here 3 from
    // "DDD". A maximum that is only ever raised would stay at 4.
    d.SetLetters(0, "A");
    d.EndEdit();
    EXPECT_EQ(d.nMaxLength(), 3);
    d.SetLetters(1, "CCCCCCC");
    d.EndEdit();
    EXPECT_EQ(d.nMaxLength(), 7);
}

TEST(DocSelection, BlockIsNormalised)
{
    AlignmentDoc d({"AAAAAA", "CCCCCC", "DDDDDD"}, DefaultNames(3));
    struct Case {
        // Arguments come as position then row, while Block lists rows first. Rows r0 to r1 are
        // inclusive, so a single row can hold a selection; positions run from p0 up to but not
        // including p1, so equal positions select nothing.
        int sp, ss, ep, es;
        Block expect;
        bool nonEmpty;
    } cases[] = {
        {1, 0, 4, 2, {0, 2, 1, 4}, true},
        {5, 2, 2, 0, {0, 2, 2, 5}, true},   // dragged up and left
        {3, 1, 3, 2, {1, 2, 3, 3}, false},  // equal positions: empty
        {0, 7, 2, 9, {2, 2, 0, 2}, true},   // rows beyond the document are clamped
    };
    for (const auto& c : cases) {
        d.SetSelection(c.sp, c.ss, c.ep, c.es);
        Block b = d.SelectedBlock();
        EXPECT_EQ(b.r0, c.expect.r0);
        EXPECT_EQ(b.r1, c.expect.r1);
        EXPECT_EQ(b.p0, c.expect.p0);
        EXPECT_EQ(b.p1, c.expect.p1);
        EXPECT_EQ(d.HasSelection(), c.nonEmpty);
    }
    d.ClearSelection();
    EXPECT_EQ(d.nSelStartPos(), -1);
    EXPECT_EQ(d.nSelEndSeq(), -1);
    EXPECT_FALSE(d.HasSelection());
}

TEST(DocSelection, SelectResiduesCountsResidues)
{
    struct Case {
        const char* row;
        // from and to count residues, p0 and p1 are columns. The selection starts right after the
        // first from residues and ends right after residue number to, so gaps before the first
        // chosen residue are included: in "A--BC", 1 to 3 starts at column 1 and ends at 5.
        int from, to, p0, p1;
    } cases[] = {
        {"A--BC", 1, 3, 1, 5}, {"A--BC", 0, 1, 0, 1}, {"--AB", 0, 1, 0, 3},
        {"A-B-C", 1, 2, 1, 3}, {"ABC", 1, 1, 1, 1},
    };
    for (const auto& c : cases) {
        AlignmentDoc d({c.row}, {"n"});
        d.SelectResidues(0, c.from, c.to);
        EXPECT_EQ(d.nSelStartSeq(), 0);
        EXPECT_EQ(d.nSelEndSeq(), 0);
        EXPECT_EQ(d.nSelStartPos(), c.p0) << c.row << " " << c.from;
        EXPECT_EQ(d.nSelEndPos(), c.p1) << c.row << " " << c.from;
    }
}

TEST(DocRows, ResidueNumberAndLetterClasses)
{
    AlignmentDoc d({"A--BC-D"}, {"n"});
    // The number is the count of residues before the column, not including it: column 3 holds B
    // but gives 1, column 4 gives 2. Columns past the end keep the total of 4.
    int expect[] = {0, 1, 1, 1, 2, 3, 3, 4, 4};
    for (int p = 0; p < 9; ++p)
        EXPECT_EQ(d.ResidueNumber(0, p), expect[p]) << p;
    struct Case {
        char c;
        // Classes number the twenty amino acid letters alphabetically from 0, ignoring case. Class
        // 0 is valid, so a known letter is tested with >= 0; gaps, ambiguity codes and the zero
        // character give -1.
        int cls;
    } cases[] = {{'A', 0},  {'a', 0},  {'Y', 19}, {'w', 18},  {'-', -1}, {'X', -1},
                 {'B', -1}, {'z', -1}, {'*', -1}, {'\0', -1}, {'K', 8}};
    for (const auto& c : cases) {
        EXPECT_EQ(LetterClass(c.c), c.cls) << c.c;
        EXPECT_EQ(IsKnownLetter(c.c), c.cls >= 0) << c.c;
    }
}

TEST(DocGroupMode, MarkedRowsGatherAndReturn)
{
    // Declared before the document, so that it is destroyed after it; the document is only given
    // its address.
    RecordingObserver o;
    AlignmentDoc d({"A", "C", "D", "E"}, {"r0", "r1", "r2", "r3"});
    d.SetObserver(&o);
    EXPECT_EQ(d.SetGroupMode(true), 0) << "nothing marked";
    EXPECT_FALSE(d.bGroupMode());
    d.SetMarked(1, true);
    d.SetMarked(2, true);
    d.SetMarked(3, true);
    // The cursor goes to row 2 and a gap is inserted so that the switch has a snapshot to discard
    // and a cursor row to reset.
    d.SetCursor(d.nCurPos(), 2);
    d.InsertAtCursor('-');
    ASSERT_TRUE(d.bCanUndo());
    EXPECT_EQ(d.SetGroupMode(true), 1);
    EXPECT_TRUE(d.bGroupMode());
    EXPECT_EQ(d.nGroupCount(), 3);
    // The cursor does not follow its row: r2 moves to row 1, yet the cursor goes to the first row.
    EXPECT_EQ(d.nCurSeq(), 0);
    EXPECT_FALSE(d.bCanUndo()) << "switching discards the undo snapshot";
    EXPECT_EQ(Names(d), (std::vector<std::string>{"r1", "r2", "r3", "r0"}));
    EXPECT_EQ(o.LastButton(kCmdGroup), static_cast<int>(ButtonState::Checked));
    EXPECT_EQ(o.LastButton(kCmdUndo), static_cast<int>(ButtonState::Disabled));
    EXPECT_EQ(d.SetGroupMode(false), 1);
    EXPECT_EQ(Names(d), (std::vector<std::string>{"r0", "r1", "r2", "r3"}));
    EXPECT_EQ(o.LastButton(kCmdGroup), static_cast<int>(ButtonState::Enabled));
}

TEST(DocGroupMode, UnmarkedRowsFollowTheExchangeOrder)
{
    // Marked rows 1 and 3 of five: exchanges (0,1) then (1,3) give r1 r3 r2 r0 r4.
    AlignmentDoc d({"A", "C", "D", "E", "F"}, {"r0", "r1", "r2", "r3", "r4"});
    d.SetMarked(1, true);
    d.SetMarked(3, true);
    d.SetGroupMode(true);
    EXPECT_EQ(Names(d), (std::vector<std::string>{"r1", "r3", "r2", "r0", "r4"}));
    // Leaving must restore the order exactly. Repeating the exchanges in the same order instead of
    // reversing them would give r3 r0 r2 r1 r4.
    d.SetGroupMode(false);
    EXPECT_EQ(Names(d), (std::vector<std::string>{"r0", "r1", "r2", "r3", "r4"}));
}

TEST(DocGroupMode, RowsAddedInGroupModeStayAfterTheOthers)
{
    AlignmentDoc d({"A", "C", "D"}, {"r0", "r1", "r2"});
    // Marking only the last row exchanges rows 0 and 2, giving r2 r1 r0. The rows added later lie
    // outside that exchange and must keep their places when it is taken back.
    d.SetMarked(2, true);
    d.SetGroupMode(true);
    d.AddEmptySeq();
    d.AppendRow("KK", "added");
    EXPECT_EQ(Names(d), (std::vector<std::string>{"r2", "r1", "r0", "No Name", "added"}));
    d.SetGroupMode(false);
    EXPECT_EQ(Names(d), (std::vector<std::string>{"r0", "r1", "r2", "No Name", "added"}));
    EXPECT_EQ(d.Entry(4).sLetters.str(), "KK");
}

TEST(DocGroupMode, MarksAndOrderFixedInGroupMode)
{
    AlignmentDoc d({"A", "C"}, {"r0", "r1"});
    d.SetMarked(1, true);
    d.SetGroupMode(true);
    for (int id : {1151, 1152, 1153, 1154, 1155, 1405, 1401, 1402, 1403, 1404}) {
        // The mouse cell is set to an existing row before each command, so that a refusal is not
        // due to a missing target row.
        d.SetMouseCell(d.nMousePos(), 1);
        EXPECT_EQ(d.ExecuteCommand(id), 0) << id;
    }
    // The mark travelled with r1 to the top, and none of the commands changed it.
    EXPECT_EQ(d.Entry(0).bMarked, 1);
    EXPECT_EQ(d.Entry(1).bMarked, 0);
    EXPECT_EQ(Names(d), (std::vector<std::string>{"r1", "r0"}));
}

TEST(DocUndo, RestoresEverythingExactlyOnce)
{
    AlignmentDoc d({"AC-D", "EFG"}, {"a", "b"});
    d.SetInsertEnable(1);
    d.SetMarked(1, true);
    d.SetCursor(2, 1);
    // K goes in at column 2 of "EFG", giving "EFKG" and moving the cursor to 3. That is the state
    // the later undo must return to.
    d.InsertAtCursor('K', {true});
    d.SetMarked(0, true);
    d.SwapRows(0, 1);  // replaces the first snapshot
    d.SetCursor(0, d.nCurSeq());
    EXPECT_EQ(Letters(d), (std::vector<std::string>{"EFKG", "AC-D"}));
    // Only one snapshot is kept, so this takes back the swap but not the typed K. The cursor
    // returns to column 3 of row 1, although it was moved after the swap.
    EXPECT_EQ(d.Undo(), 1);
    EXPECT_EQ(Letters(d), (std::vector<std::string>{"AC-D", "EFKG"}));
    EXPECT_EQ(Names(d), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(d.Entry(0).bMarked, 1) << "marks come back with the snapshot";
    EXPECT_EQ(d.Entry(1).bMarked, 1);
    EXPECT_EQ(d.Entry(1).nNumber, 1);
    EXPECT_EQ(d.nCurPos(), 3);
    EXPECT_EQ(d.nCurSeq(), 1);
    EXPECT_EQ(d.MarkedCount(), 2);
    EXPECT_FALSE(d.bCanUndo());
    EXPECT_EQ(d.Undo(), 0);
    EXPECT_EQ(Letters(d), (std::vector<std::string>{"AC-D", "EFKG"}));
}

TEST(DocUndo, ModifiedStateAfterEditAndUndo)
{
    AlignmentDoc d({"AC-D", "EFG", "HI"}, DefaultNames(3));
    struct Case {
        const char* what;
        // The lambdas capture nothing, so they convert to plain function pointers.
        void (*act)(AlignmentDoc&);
        // The expected value depends on whether the content differs from the saved state, not on
        // whether edits happened: two swaps that cancel out leave the document unmodified, and
        // marks do not count as content.
        bool modified;
    } cases[] = {
        {"nothing", [](AlignmentDoc&) {}, false},
        {"move down", [](AlignmentDoc& x) { x.SwapRows(0, 1); }, true},
        {"move down and up",
         [](AlignmentDoc& x) {
             x.SwapRows(0, 1);
             x.SwapRows(1, 0);
         },
         false},
        {"gap and undo",
         [](AlignmentDoc& x) {
             x.InsertAtCursor('-');
             x.Undo();
         },
         false},
        {"gap", [](AlignmentDoc& x) { x.InsertAtCursor('-'); }, true},
        {"mark", [](AlignmentDoc& x) { x.SetMarked(0, true); }, false},
        {"rename", [](AlignmentDoc& x) { x.SetName(2, "new"); }, true},
        {"same name", [](AlignmentDoc& x) { x.SetName(2, "s2"); }, false},
        {"empty row", [](AlignmentDoc& x) { x.AddEmptySeq(); }, true},
        {"pad and cut back",
         [](AlignmentDoc& x) {
             x.AddGapsToCEnd();
             x.SetLetters(1, "EFG");
             x.SetLetters(2, "HI");
             x.SetLetters(0, "AC-D");
         },
         false},
    };
    for (const auto& c : cases) {
        AlignmentDoc x({"AC-D", "EFG", "HI"}, DefaultNames(3));
        c.act(x);
        EXPECT_EQ(x.IsModified(), c.modified) << c.what;
    }
    d.InsertAtCursor('-');
    // Taking the saved state leaves the undo snapshot in place, so the undo below still removes
    // the gap and moves away from what was saved.
    d.TakeSavedSnapshot();
    EXPECT_FALSE(d.IsModified());
    d.Undo();
    EXPECT_TRUE(d.IsModified()) << "undo returns to a state other than the one saved";
}

TEST(DocEndGaps, PadAndTrim)
{
    struct Case {
        // All rows end up as long as the longest one without its trailing gaps. For "AC-" and "A"
        // that is 2, so the first row is cut to "AC" and the second padded to "A-"; rows of gaps
        // alone become empty.
        std::vector<std::string> rows;
        std::vector<std::string> expect;
    } cases[] = {
        {{"AC", "ACDE", "A"}, {"AC--", "ACDE", "A---"}},
        {{"AC---", "ACD--", "A----"}, {"AC-", "ACD", "A--"}},
        {{"AC-", "A"}, {"AC", "A-"}},
        {{"---", "-"}, {"", ""}},
        {{"", ""}, {"", ""}},
    };
    for (const auto& c : cases) {
        AlignmentDoc d(c.rows, DefaultNames(c.rows.size()));
        d.SetAddGaps(1);
        // The cursor is put at the old right end, so that cutting columns has to pull it back
        // inside the document.
        d.SetCursor(d.nMaxLength(), d.nCurSeq());
        d.TrimCommonEndGaps();
        EXPECT_EQ(Letters(d), c.expect);
        // Any expected row would do for the length, since all of them are equally long.
        EXPECT_EQ(d.nMaxLength(), static_cast<int>(c.expect[0].size()));
        EXPECT_LE(d.nCurPos(), d.nMaxLength());
        EXPECT_FALSE(d.bCanUndo()) << "no snapshot of its own while automatic end gaps are on";
    }
    AlignmentDoc off({"AC---", "A"}, DefaultNames(2));
    off.TrimCommonEndGaps();
    EXPECT_EQ(Letters(off), (std::vector<std::string>{"AC---", "A"}));
}

TEST(DocEndGaps, PadOnlyGroupRowsWhenAutomaticGapsAreOff)
{
    AlignmentDoc d({"A", "CCCC", "D"}, DefaultNames(3));
    d.SetMarked(2, true);
    d.SetGroupMode(true);  // rows: s2, s1, s0
    // The group holds only s2, but it is padded to the longest row of the whole document, 4
    // columns from s1. The unmarked s0 stays short.
    d.AddGapsToCEnd();
    EXPECT_EQ(Letters(d), (std::vector<std::string>{"D---", "CCCC", "A"}));
    EXPECT_TRUE(d.bCanUndo());
    d.SetGroupMode(false);
    d.SetAddGaps(1);
    d.AddGapsToCEnd();
    EXPECT_EQ(Letters(d), (std::vector<std::string>{"A---", "CCCC", "D---"}));
    EXPECT_FALSE(d.bCanUndo());
}

TEST(DocCapacity, CutToCapacity)
{
    // A full row ending in a gap takes a letter and loses that gap; one ending in a residue
    // refuses the letter (message 7052) instead of dropping the residue.
    std::string full = std::string(MaxSeqLength - 1, 'A') + "-";
    AlignmentDoc d({full, "C"}, DefaultNames(2));
    d.SetInsertEnable(1);
    d.SetCursor(0, d.nCurSeq());
    EXPECT_EQ(d.InsertAtCursor('W', {true}), 1);
    EXPECT_EQ(d.Entry(0).sLetters.size(), MaxSeqLength);
    EXPECT_EQ(d.Entry(0).sLetters[0], 'W');
    EXPECT_EQ(d.Entry(0).sLetters[MaxSeqLength - 1], 'A');
    const std::string letters = d.Entry(0).sLetters.str();
    EXPECT_EQ(d.InsertAtCursor('W', {true}), 0);
    EXPECT_EQ(d.Entry(0).sLetters.str(), letters);
    // Too many letters given at creation or through SetLetters are cut off at the capacity, unlike
    // a typed letter, which is refused when a residue would be lost.
    AlignmentDoc big({std::string(MaxSeqLength + 3, 'K')}, {"n"});
    EXPECT_EQ(big.Entry(0).sLetters.size(), MaxSeqLength);
    EXPECT_EQ(big.nMaxLength(), MaxSeqLength);
    d.SetLetters(1, std::string(MaxSeqLength + 5, 'C'));
    d.EndEdit();
    EXPECT_EQ(d.Entry(1).sLetters.size(), MaxSeqLength);
}

// Rows spread over several storage chunks: snapshots and saved-state comparison stay exact.
TEST(DocUndo, ManyRowsAcrossStorageChunks)
{
    std::vector<std::string> rows;
    for (int i = 0; i < 700; ++i)
        rows.push_back(std::string(static_cast<size_t>(i % 7 + 1), 'A'));
    struct Case {
        const char* what;
        void (*act)(AlignmentDoc&);
        bool modified;
    } cases[] = {
        {"edit in a middle chunk",
         [](AlignmentDoc& x) {
             x.SetCursor(x.nCurPos(), 300);
             x.InsertAtCursor('-');
         },
         true},
        {"swap first and last", [](AlignmentDoc& x) { x.SwapRows(0, 699); }, true},
        {"swap there and back",
         [](AlignmentDoc& x) {
             x.SwapRows(0, 699);
             x.SwapRows(699, 0);
         },
         false},
        {"edit then undo",
         [](AlignmentDoc& x) {
             x.SetCursor(x.nCurPos(), 520);
             x.InsertAtCursor('-');
             x.Undo();
         },
         false},
        {"append then delete it",
         [](AlignmentDoc& x) {
             x.AddEmptySeq();
             // The 700 original rows are numbered from 0, so the appended row is 700 and is the
             // only one deleted.
             x.SetMarked(700, true);
             x.DeleteMarked();
         },
         false},
    };
    for (const auto& c : cases) {
        AlignmentDoc d(rows, DefaultNames(rows.size()));
        c.act(d);
        EXPECT_EQ(d.IsModified(), c.modified) << c.what;
    }
    AlignmentDoc d(rows, DefaultNames(rows.size()));
    d.SetCursor(d.nCurPos(), 600);
    d.InsertAtCursor('-');
    // The copy is taken before the undo, so both states can be checked. Row 600 has 6 letters and
    // a new document's cursor is at column 0, so the gap comes first: "-AAAAAA".
    std::vector<std::string> edited = Letters(d);
    d.Undo();
    EXPECT_EQ(Letters(d), rows);
    EXPECT_EQ(edited[600], "-" + rows[600]);
}
