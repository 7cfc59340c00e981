// Opening files: the probe over [OpenSequences], every message case, the limits, the
// recent-files list and the name the document gets.
#include <cstring>
#include <filesystem>
#include <unistd.h>

#include "host_fixture.h"
#include "import_session.h"
#include "letters.h"
#include "open_path.h"
#include "recent_file_list.h"
#include "settings.h"

namespace {

using namespace qvt;

// Builds settings text that holds just the [OpenSequences] section, one line per entry in the
// order given, which the probe-order cases rely on. An empty list leaves the bare header, the "no
// filters configured" case.
std::string OpenSection(const std::vector<std::string>& lines)
{
    std::string s = "[OpenSequences]\n";
    for (const auto& l : lines)
        s += l + "\n";
    return s;
}

// One filter entry in the form key=library,pattern. The comma matters to the code under test: the
// cases below show that a value without one ends the search, while one that starts with a comma is
// passed over.
std::string Entry(const std::string& key, const std::string& lib)
{
    return key + "=" + Module(lib) + ",*.qvt";
}

// Input for the test import filter, whose IsValidFile wants QVTEST as the whole first line. With
// no maxlen or count line the filter works both out itself: two sequences, and a longest length of
// 6 from FGHI-K, its gap counted.
const std::string Two = "QVTEST\nseq one ACDE\nseq two FGHI-K\n";

// One run of OpenDocument. The result is 1 for an opened document, 0 when the filter reports that
// nothing was chosen and -1 for a failure; messages is the exact list of ids shown, so an empty
// list demands silence.
struct OpenCase {
    const char* what;
    std::vector<std::string> section;
    std::string file;
    int result;
    std::vector<int> messages;
    std::vector<std::string> names;  // when the result is 1
};

// Runs each case from fresh settings and checks the result, the messages, the document and the
// recent-files list together, since a failed open must leave no document and no trace in that
// list.
TEST(OpenPath, MessageCasesAndProbeOrder)
{
    // With no filter or no loadable library the message is 7034, while a filter that loads but
    // lacks an entry or answers badly gives 7035 and ends the probe. A file that no filter accepts
    // gives -1 without a message. The explicit "maxlen 0" and "count 0" reach the host as they
    // stand, because the test filter replaces negative values only. The lengths 25205 and 25206
    // lie on the two sides of the limit. One sequence without letters or name refuses the whole
    // file with 7037, even after a good one.
    const OpenCase cases[] = {
        {"no filters configured", {}, Two, -1, {7034}, {}},
        {"library cannot be loaded", {"A=nosuchfilter.so,*.qvt"}, Two, -1, {7034}, {}},
        {"IsValidGetSeqDLL answers 0", {Entry("A", "qvt_filter_invaliddll")}, Two, -1, {7035}, {}},
        {"IsValidFile missing", {Entry("A", "qvt_filter_noisvalidfile")}, Two, -1, {7035}, {}},
        {"a broken filter stops the search",
         {Entry("A", "qvt_filter_invaliddll"), Entry("B", "qvt_filter")},
         Two,
         -1,
         {7035},
         {}},
        {"no filter accepts the file", {Entry("A", "qvt_filter")}, "hello\n", -1, {}, {}},
        {"a value without comma ends the search",
         {"A=junk", Entry("B", "qvt_filter")},
         Two,
         -1,
         {},
         {}},
        {"a value starting with a comma is skipped",
         {"A=,*.x", Entry("B", "qvt_filter")},
         Two,
         1,
         {},
         {"one", "two"}},
        {"the first accepting filter is used",
         {Entry("A", "qvt_filter_b"), Entry("B", "qvt_filter")},
         Two,
         1,
         {},
         {"B:one", "B:two"}},
        {"InitGetSeq missing", {Entry("A", "qvt_filter_noinit")}, Two, -1, {7035}, {}},
        {"InitGetSeq -1", {Entry("A", "qvt_filter")}, "QVTEST\ninit -1\nseq a A\n", -1, {7035}, {}},
        {"InitGetSeq 0: nothing chosen",
         {Entry("A", "qvt_filter")},
         "QVTEST\ninit 0\nseq a A\n",
         0,
         {},
         {}},
        {"maximum length 0",
         {Entry("A", "qvt_filter")},
         "QVTEST\nmaxlen 0\nseq a A\n",
         -1,
         {7035},
         {}},
        {"longest length just accepted",
         {Entry("A", "qvt_filter")},
         "QVTEST\nmaxlen 25205\nseq a A\n",
         1,
         {},
         {"a"}},
        {"longest length refused",
         {Entry("A", "qvt_filter")},
         "QVTEST\nmaxlen 25206\nseq a A\n",
         -1,
         {7052},
         {}},
        {"count 0", {Entry("A", "qvt_filter")}, "QVTEST\ncount 0\nseq a A\n", -1, {7035}, {}},
        {"GetSeqByNum missing", {Entry("A", "qvt_filter_nobynum")}, Two, -1, {7035}, {}},
        {"a sequence without letters",
         {Entry("A", "qvt_filter")},
         "QVTEST\nseq a A\nseq b -\n",
         -1,
         {7037},
         {}},
        {"a sequence without a name",
         {Entry("A", "qvt_filter")},
         "QVTEST\nseq a A\nseq - C\n",
         -1,
         {7037},
         {}},
    };
    // The directory, settings file and message sink are made anew for each case, so neither
    // messages nor recent files carry over from one case to the next.
    for (const auto& c : cases) {
        const ScratchDir dir("open");
        // The list starts with one known name, so a success shows as the new file placed above it
        // and a failure as the list left unchanged.
        HostSetup h(dir, OpenSection(c.section) + "[RecentFiles]\nFile1=/old/file\n");
        const std::string file = dir.File("input.qvt");
        WriteFile(file, c.file);
        const qv::OpenResult r = qv::OpenDocument(h.env, file, qv::OpenAll);
        EXPECT_EQ(r.result, c.result) << c.what;
        EXPECT_EQ(h.sink.ids, c.messages) << c.what;
        EXPECT_EQ(r.doc != nullptr, c.result == 1) << c.what;
        EXPECT_EQ(h.sink.busy, 0) << c.what;  // the wait cursor is always taken back
        const auto recent = qv::RecentFiles(h.env.settingsPath);
        if (c.result == 1) {
            EXPECT_EQ(Names(*r.doc), c.names) << c.what;
            EXPECT_EQ(recent, (std::vector<std::string>{file, "/old/file"})) << c.what;
        } else {
            EXPECT_EQ(recent, std::vector<std::string>{"/old/file"}) << c.what;
        }
    }
}

// Uses the shipped settings and the data files of the real formats, so a change in the order or
// patterns of the shipped entries that sends a file to the wrong filter can show up here.
TEST(OpenPath, EveryShippedFormatFindsItsFilter)
{
    // A count of 0 means that the exact number is not checked, just that the document has at least
    // one sequence.
    struct FormatCase {
        const char* file;
        int count;
    } cases[] = {
        {"aligned.fa", 0},          {"dmb_prot.pir", 0},     {"opuntia.aln", 0},
        {"uniprot_three.swiss", 3}, {"vif_mase.ig", 0},      {"w_prot.msf", 0},
        {"PF00032_seed.sth", 9},    {"globins-all.phy", 14}, {"protalign.nxs", 5},
    };
    const ScratchDir dir("formats");
    HostSetup h(dir, ShippedSettings());
    for (const auto& c : cases) {
        const std::string path = std::string(QV_TEST_DATA) + "/filters/" + c.file;
        const qv::OpenResult r = qv::OpenDocument(h.env, path, qv::OpenAll);
        ASSERT_EQ(r.result, 1) << c.file;
        EXPECT_GT(r.doc->nSeqCount(), 0) << c.file;
        if (c.count) {
            EXPECT_EQ(r.doc->nSeqCount(), c.count) << c.file;
        }
    }
    // The sink is shared by all the opens above, so one message from any of the files fails here.
    EXPECT_TRUE(h.sink.ids.empty());
}

// The open path, not the window, gives a document the switches, scheme colours and undo
// depth of the settings, so the editor and quiravo-cli start from the same document.
TEST(OpenPath, DocumentTakesTheSwitchesOfTheSettings)
{
    // Settings as text, then what the document must hold. Conservative "2" counts as on, OnlyUpper
    // "-1" and AddGaps "x" count as off, and 5000 undo levels come back as 1000. EditColouring
    // must stay the sixth pair, because the scheme name check reads editWindow[5].
    struct SwitchCase {
        const char* what;
        std::vector<std::pair<const char*, const char*>> editWindow;  // [EditWindow] keys
        int colouring, viewDiff, onlyUpper, addGaps, consensus, undoLevels;
        std::vector<int> firstColours;
    } cases[] = {
        {"all on, own scheme",
         {{"Colouring", "1"},
          {"Conservative", "2"},
          {"OnlyUpper", "1"},
          {"AddGaps", "1"},
          {"ShowConsensus", "1"},
          {"EditColouring", "Mine"},
          {"UndoLevels", "7"}},
         1,
         1,
         1,
         1,
         1,
         7,
         {3, 0, 9, 0, 0}},
        {"all off, scheme missing, undo depth out of range",
         {{"Colouring", "0"},
          {"Conservative", "0"},
          {"OnlyUpper", "-1"},
          {"AddGaps", "x"},
          {"ShowConsensus", "0"},
          {"EditColouring", "Nothing"},
          {"UndoLevels", "5000"}},
         0,
         0,
         0,
         0,
         0,
         1000,
         {0, 0, 0, 0, 0}},
    };
    const std::string path = std::string(QV_TEST_DATA) + "/filters/aligned.fa";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ScratchDir dir("switches");
        HostSetup h(dir, ShippedSettings());
        // WriteSetting takes value, section, key and file. Here EditColouring is the section that
        // holds the schemes by name; the key of the same name in [EditWindow] picks one. The text
        // "309x" gives the colours 3, 0, 9, then 0 for the x and 0 for the place past its end.
        qv::WriteSetting("309x", "EditColouring", "Mine", h.env.settingsPath.c_str());
        // Written over the shipped settings before the open, as the document takes its switches
        // while it is being opened.
        for (const auto& [key, value] : c.editWindow)
            qv::WriteSetting(value, "EditWindow", key, h.env.settingsPath.c_str());
        const qv::OpenResult r = qv::OpenDocument(h.env, path, qv::OpenAll);
        ASSERT_EQ(r.result, 1);
        const qv::AlignmentDoc& d = *r.doc;
        EXPECT_TRUE(d.HasSettings());
        EXPECT_EQ(d.bColouring(), c.colouring);
        EXPECT_EQ(d.bViewDiff(), c.viewDiff);
        EXPECT_EQ(d.bOnlyUpper(), c.onlyUpper);
        EXPECT_EQ(d.bAddGaps(), c.addGaps);
        EXPECT_EQ(d.bShowConsensus(), c.consensus);
        EXPECT_EQ(d.bInsertEnable() + d.bDeleteEnable(), 0) << "letters start locked";
        EXPECT_EQ(d.nUndoLevels(), c.undoLevels);
        EXPECT_EQ(std::vector<int>(d.aLetterColour(), d.aLetterColour() + 5), c.firstColours);
        // The name is kept even when no such scheme exists: "Nothing" stays the scheme name while
        // its colours are all 0.
        EXPECT_EQ(d.sSchemeName(), c.editWindow[5].second);
    }
}

// An opened document holds the letters once: its rows read them from the import's one block,
// one row after the other, and the names from the name block, none of them a copy.
TEST(OpenPath, RowsReadTheImportBlocksWithoutCopies)
{
    const ScratchDir dir("blocks");
    HostSetup h(dir, ShippedSettings());
    const std::string path = std::string(QV_TEST_DATA) + "/filters/aligned.fa";
    const qv::OpenResult r = qv::OpenDocument(h.env, path, qv::OpenAll);
    ASSERT_EQ(r.result, 1);
    // At least three rows are needed, so that two neighbouring pairs or more are compared below.
    ASSERT_GT(r.doc->nSeqCount(), 2);
    for (int i = 0; i + 1 < r.doc->nSeqCount(); ++i) {
        const qv::SeqEntry& a = r.doc->Entry(i);
        const qv::SeqEntry& b = r.doc->Entry(i + 1);
        // Compares addresses, not letters. Each row takes its length plus one byte, so after a row
        // of 10 letters the next must start 11 bytes further on; a row with its own copy would
        // break this chain.
        EXPECT_EQ(b.sLetters.BodyData(), a.sLetters.BodyData() + a.sLetters.size() + 1) << i;
        EXPECT_EQ(b.sName.BodyData(), a.sName.BodyData() + a.sName.size() + 1) << i;
    }
}

// The result, the document and the recent-files list must all carry the absolute name, or a later
// change of directory would make them point elsewhere. The extension .QVT differs in case from the
// entry's *.qvt, and the file must open all the same.
TEST(OpenPath, RelativeNameBecomesAbsoluteWithItsCase)
{
    const ScratchDir dir("relative");
    HostSetup h(dir, OpenSection({Entry("A", "qvt_filter")}));
    WriteFile(dir.File("MixedCase.QVT"), Two);
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    const qv::OpenResult r = qv::OpenDocument(h.env, "MixedCase.QVT", qv::OpenAll);
    // Put back before the first ASSERT, which would leave the test at once and keep the whole
    // process in the scratch directory.
    std::filesystem::current_path(old);
    ASSERT_EQ(r.result, 1);
    EXPECT_EQ(r.fileName, dir.File("MixedCase.QVT"));
    EXPECT_EQ(r.doc->sFileName(), dir.File("MixedCase.QVT"));
    EXPECT_EQ(qv::RecentFiles(h.env.settingsPath).at(0), dir.File("MixedCase.QVT"));
}

// Too many sequences is a notice, not a failure: the result is 1 although message 7073 is shown.
TEST(OpenPath, MoreSequencesThanCapacityKeepsTheFirst)
{
    const ScratchDir dir("capacity");
    HostSetup h(dir, OpenSection({Entry("A", "qvt_filter")}));
    std::string text = "QVTEST\n";
    // Three more than fit. The last row kept is therefore s followed by MaxSeqCount - 1, and the
    // message must name the file's full number, 100003, not the number kept.
    for (int i = 0; i < qv::MaxSeqCount + 3; ++i)
        text += "seq s" + std::to_string(i) + " ACD\n";
    WriteFile(dir.File("many.qvt"), text);
    const qv::OpenResult r = qv::OpenDocument(h.env, dir.File("many.qvt"), qv::OpenAll);
    ASSERT_EQ(r.result, 1);
    EXPECT_EQ(r.doc->nSeqCount(), qv::MaxSeqCount);
    EXPECT_EQ(r.doc->Entry(qv::MaxSeqCount - 1).sName.str(),
              "s" + std::to_string(qv::MaxSeqCount - 1));
    ASSERT_EQ(h.sink.ids, std::vector<int>{7073});
    EXPECT_NE(h.sink.texts[0].find("holds 100003 sequences"), std::string::npos);
}

// Rows written into a block made ready by the preparing thread keep their letters: the thread
// writes into every page, and must be done before the first row is; also when the block
// proves too small and is replaced, and when its unused end is given back.
TEST(ImportBlock, RowsInAPreparedBlockKeepTheirLetters)
{
    // A block far larger than the rows, one the rows nearly fill (past all the thread writes
    // before they begin), and one too small.
    for (const std::size_t prepared :
         {std::size_t(64) << 20, std::size_t(24) << 20, std::size_t(3) << 20}) {
        qv::ImportedSeqs seqs;
        // Must come before Reserve, which asks for 20000 * 1001 + 1001 = 20021001 bytes. The
        // blocks of 64 and 24 MiB hold that; the one of 3 MiB does not and has to be replaced.
        seqs.PrepareBlock(prepared);
        std::vector<std::string> want;
        const std::size_t rows = 20000, length = 1000;
        seqs.Reserve(rows, rows * (length + 1) + length + 1);
        for (std::size_t i = 0; i < rows; ++i) {
            // Lengths run from 994 to 1000, so the rows do not fall on a regular grid and a wrong
            // offset shows. Row 6, for example, is 994 times H with a gap at index 6.
            std::string letters(length - i % 7, "ACDEFGHIKLMNPQRSTVWY"[i % 20]);
            letters[i % letters.size()] = '-';
            // Each row asks for the longest size and then commits what it used. Slot and
            // CommitSlot go in pairs, and the copy between them brings no terminator along.
            char* slot = seqs.Slot(length + 1);
            std::memcpy(slot, letters.data(), letters.size());
            seqs.CommitSlot(letters.size());
            seqs.AddName("s" + std::to_string(i));
            want.push_back(std::move(letters));
        }
        // Called after the last commit, and before the checks, so that they read the rows as they
        // stand once the unused end has been given back.
        seqs.ReleaseUnused();
        ASSERT_EQ(seqs.Count(), static_cast<int>(rows));
        for (std::size_t i = 0; i < rows; ++i)
            ASSERT_EQ(seqs.Letters(static_cast<int>(i)), want[i]) << prepared << " row " << i;
        // The lists the export side gets end every row where its letters end.
        const std::vector<char*> list = seqs.LetterList();
        // Building a string from the bare pointer reads up to the terminator, so a missing one
        // would show as extra letters. The null pointer after the last row marks the end of the
        // list.
        EXPECT_EQ(std::string(list[rows - 1]), want[rows - 1]);
        EXPECT_EQ(list[rows], nullptr);
    }
}

// A FASTA file of rows x 1000 letters in lines of 60, with descriptions; its rows' letters.
std::vector<std::string> WriteLargeFasta(const std::string& path, int rows, int seed)
{
    std::string text;
    std::vector<std::string> letters(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        std::string& l = letters[static_cast<std::size_t>(i)];
        // The letter depends on row, column and seed: row 0, column 5, seed 0 gives 25 % 21 = 4,
        // an F. Seeds 0 and 5 start their rows with different letters, so rows of one file cannot
        // pass for those of the other.
        for (int k = 0; k < 1000; ++k)
            l += "ACDEFGHIKLMNPQRSTVWY-"[(i * 7 + k * k + seed) % 21];
        text += ">seq" + std::to_string(i) + " a description of the entry\n";
        // A row of 1000 letters becomes 16 lines of 60 and one of 40; substr cuts the last one
        // short by itself.
        for (std::size_t k = 0; k < l.size(); k += 60)
            text += l.substr(k, 60) + "\n";
    }
    WriteFile(path, text);
    return letters;
}

// Needs at least one wanted row, since it looks at the last one. A failed ASSERT leaves this
// helper only, and the calling test goes on. The name checked is the whole header line after the
// ">", description included.
void ExpectRows(const qv::OpenResult& r, const std::vector<std::string>& want, const char* what)
{
    ASSERT_EQ(r.result, 1) << what;
    ASSERT_EQ(r.doc->nSeqCount(), static_cast<int>(want.size())) << what;
    for (std::size_t i = 0; i < want.size(); ++i)
        ASSERT_EQ(r.doc->Entry(static_cast<int>(i)).sLetters.str(), want[i])
            << what << " row " << i;
    EXPECT_EQ(r.doc->Entry(static_cast<int>(want.size()) - 1).sName.str(),
              "seq" + std::to_string(want.size() - 1) + " a description of the entry");
}

// Files large enough to have their blocks prepared open with every row whole through the real
// FASTA filter: prepared during the import, prepared at start-up for the file opened, and
// prepared for one file while another is opened first.
TEST(OpenPath, LargeFilesOpenWholeWithTheirBlocksPrepared)
{
    const ScratchDir dir("large");
    HostSetup h(dir, "[OpenSequences]\nP=" + Plugin("rdssq") + ",*.fa\n");
    const std::string a = dir.File("a.fa"), b = dir.File("b.fa");
    const auto rowsA = WriteLargeFasta(a, 12000, 0);
    const auto rowsB = WriteLargeFasta(b, 9000, 5);
    // The smaller file is the one asked about, so the larger needs no check of its own. Without
    // this the test could pass with no block prepared at all.
    ASSERT_GT(qv::PreparedBlockBytes(b), std::size_t(0));  // both large enough to be prepared

    ExpectRows(qv::OpenDocument(h.env, a, qv::OpenAll), rowsA, "during the import");
    qv::PrepareOpen(a);
    ExpectRows(qv::OpenDocument(h.env, a, qv::OpenAll), rowsA, "prepared at start-up");
    // The block is prepared for a, yet b is opened next: b must get its own rows, and a must still
    // open whole afterwards, whatever became of the block.
    qv::PrepareOpen(a);
    ExpectRows(qv::OpenDocument(h.env, b, qv::OpenAll), rowsB, "another file first");
    ExpectRows(qv::OpenDocument(h.env, a, qv::OpenAll), rowsA, "after another file");
}

// The list before and after one UpdateRecentFiles call. maxFiles is text because it goes into the
// settings file as it stands, out-of-range values included.
struct RecentCase {
    const char* what;
    const char* maxFiles;
    std::vector<std::string> before;  // File1..
    std::string added;
    std::vector<std::string> after;  // File1..File9 as stored ("" for empty)
};

TEST(RecentFiles, MovingRule)
{
    // MaxFiles limits what the update moves, not what the file may hold: with 2, adding T to P, Q,
    // R drops Q and leaves R in File3. In the same way 0 counts as 4, so S falls out and U stays
    // in File5.
    const RecentCase cases[] = {
        {"new name pushes the last out", "4", {"P", "Q", "R", "S"}, "T", {"T", "P", "Q", "R"}},
        {"known name moves up", "4", {"P", "Q", "R", "S"}, "R", {"R", "P", "Q", "S"}},
        {"top name stays", "4", {"P", "Q"}, "P", {"P", "Q"}},
        {"short list grows", "4", {"P"}, "T", {"T", "P"}},
        {"empty list", "4", {}, "T", {"T"}},
        {"comparison is case-sensitive", "4", {"P", "Q"}, "p", {"p", "P", "Q"}},
        {"entries beyond MaxFiles left alone", "2", {"P", "Q", "R"}, "T", {"T", "P", "R"}},
        {"MaxFiles 0 counts as 4", "0", {"P", "Q", "R", "S", "U"}, "T", {"T", "P", "Q", "R", "U"}},
        {"MaxFiles above 9 counts as 9",
         "12",
         {"1", "2", "3", "4", "5", "6", "7", "8", "9"},
         "T",
         {"T", "1", "2", "3", "4", "5", "6", "7", "8"}},
    };
    for (const auto& c : cases) {
        const ScratchDir dir("recent");
        std::string text = std::string("[RecentFiles]\nMaxFiles=") + c.maxFiles + "\n";
        for (size_t i = 0; i < c.before.size(); ++i)
            text += "File" + std::to_string(i + 1) + "=" + c.before[i] + "\n";
        HostSetup h(dir, text);
        qv::UpdateRecentFiles(h.env.settingsPath, c.added);
        std::vector<std::string> stored;
        // Reads all nine places whatever MaxFiles says, or the entries left alone beyond it would
        // go unseen.
        for (int i = 1; i <= 9; ++i) {
            const std::string key = "File" + std::to_string(i);
            std::string v =
                qv::ReadSetting("RecentFiles", key.c_str(), h.env.settingsPath.c_str()).c_str();
            // Growing to i fills skipped places with empty strings, so a hole in the list shows up
            // in the comparison, while empty places after the last name add nothing.
            if (!v.empty())
                stored.resize(i), stored[i - 1] = v;
        }
        EXPECT_EQ(stored, c.after) << c.what;
    }
}

}  // namespace
