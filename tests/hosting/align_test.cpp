// Mult Align: the three modes through clustalv.so with the real clustalo, the put-back of a
// region that comes back wider, failures with message 7043, and undo.
#include <algorithm>
#include <cstdlib>

#include "align_path.h"
#include "host_fixture.h"

namespace {

using namespace qvt;

// Aligns a whole document, a group of rows or a selected region through qv::MultAlign, using
// either the real clustalo or small test libraries with fixed behaviour. The settings name the
// aligner library, and the document's group mode and selection decide which letters are passed. As
// the exact output of clustalo is not fixed here, those tests check what must hold for it: equal
// row lengths, unchanged letters once gaps are removed, and untouched text outside the aligned
// part. The four rows differ in length, so aligning them has to insert gaps.
const std::vector<std::string> Globins = {
    "MVLSPADKTNVKAAWGKVGAHAGEYGAEALERMFLSFPTTKTYFPHF",
    "MVHLTPEEKSAVTALWGKVNVDEVGGEALGRLLVVYPWTQRFFESF",
    "MGLSDGEWQQVLNVWGKVEADIAGHGQEVLIRLFTGHPETLEKFDKF",
    "MKTAYIAKQRQISFVKSHFSRQ",
};

// Takes its argument by value, so the caller's row keeps its gaps. An aligner may only add gaps,
// so two rows that agree after this step hold the same residues.
std::string Ungapped(std::string s)
{
    s.erase(std::remove(s.begin(), s.end(), '-'), s.end());
    return s;
}

std::string AlignSettings(const std::string& lib)
{
    return "[MultAlign]\nMultAlignName=" + lib + "\nProgram=clustalo\nTimeoutSeconds=120\n";
}

// Puts the path of the settings file into the environment for the tests that run clustalv.so. The
// base class has to be built first, because it supplies env.settingsPath. The variable stays set
// afterwards, and the next RealHost overwrites it with its own path.
struct RealHost : HostSetup {
    explicit RealHost(const ScratchDir& dir, const std::string& lib = "clustalv.so")
        : HostSetup(dir, AlignSettings(lib))
    {
        ::setenv("QUIRAVO_SETTINGS", env.settingsPath.c_str(), 1);
    }
};

TEST(MultAlign, WholeDocumentThroughClustalo)
{
    const ScratchDir dir("alignwhole");
    RealHost h(dir);
    auto doc = MakeDoc(Globins);
    ASSERT_EQ(qv::MultAlign(h.env, *doc), 1);
    EXPECT_TRUE(h.sink.ids.empty());
    const auto rows = Letters(*doc);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].size(), rows[0].size()) << i;
        EXPECT_EQ(Ungapped(rows[i]), Globins[i]) << i;
    }
    // The checks above would also pass for rows that came back unchanged if they had equal
    // lengths; this one demands that gaps were added.
    EXPECT_NE(rows, Globins);
    doc->Undo();
    EXPECT_EQ(Letters(*doc), Globins);
}

TEST(MultAlign, GroupOnlyAlignsTheGroupRows)
{
    const ScratchDir dir("aligngroup");
    RealHost h(dir);
    auto doc = MakeDoc(Globins);
    doc->SetMarked(0, true);
    doc->SetMarked(1, true);
    doc->SetMarked(2, true);
    // The rows are marked first, because the group is formed from the marked rows: 0, 1 and 2,
    // which makes a count of 3.
    ASSERT_EQ(doc->SetGroupMode(true), 1);
    ASSERT_EQ(doc->nGroupCount(), 3);
    ASSERT_EQ(qv::MultAlign(h.env, *doc), 1);
    const auto rows = Letters(*doc);
    EXPECT_EQ(rows[3], Globins[3]);  // outside the group: untouched
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i].size(), rows[0].size());
        EXPECT_EQ(Ungapped(rows[i]), Globins[i]);
    }
}

TEST(MultAlign, RegionThroughClustalo)
{
    const ScratchDir dir("alignregion");
    RealHost h(dir);
    auto doc = MakeDoc(Globins);
    // Rows 1..3, positions 5..24, selected from the bottom right to the top left.
    doc->SetSelection(25, 3, 5, 1);
    ASSERT_EQ(qv::MultAlign(h.env, *doc), 1);
    const auto rows = Letters(*doc);
    EXPECT_EQ(rows[0], Globins[0]);
    // The selection was made backwards, so its start is the larger position and moves with the
    // right edge of the region. If the region comes back 23 wide, the start is 28 and the width 28
    // - 5 = 23.
    const int width = doc->nSelStartPos() - 5;
    EXPECT_GE(width, 20);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(rows[i].substr(0, 5), Globins[i].substr(0, 5)) << i;
        // Row 3 has only 22 letters, so it gives 22 - 5 = 17 to the region, while the longer rows
        // give 20.
        EXPECT_EQ(Ungapped(rows[i].substr(5, width)),
                  Ungapped(Globins[i].substr(5, std::min<size_t>(20, Globins[i].size() - 5))))
            << i;
        // Row 3 ends inside the region, so nothing may follow it. The substr call also needs the
        // row to be at least 5 + width long, which means it has to be padded to the full width.
        EXPECT_EQ(rows[i].substr(5 + width), Globins[i].size() > 25 ? Globins[i].substr(25) : "")
            << i;
    }
    EXPECT_EQ(doc->nSelEndPos(), 5);
}

TEST(MultAlign, WiderRegionMovesTheLargerPosition)
{
    // Selection from sequence 3, position 10 to sequence 1, position 4 (1-based rows): rows
    // 0..2 pass positions 4..9; the stand-in aligner hands each back two letters wider.
    const ScratchDir dir("alignwiden");
    RealHost h(dir, Module("qvt_aligner_widen"));
    auto doc = MakeDoc({"ABCDEFGHIJKLMN", "abcdefghijklmn", "0123456789xyzw", "untouched"});
    // Position 10 is exclusive, so six letters, E to J in the first row, are passed and eight come
    // back. The larger position moves from 10 to 12 and the smaller stays at 4.
    doc->SetSelection(10, 2, 4, 0);
    ASSERT_EQ(qv::MultAlign(h.env, *doc), 1);
    EXPECT_EQ(Letters(*doc), (std::vector<std::string>{"ABCDEFGHIJ--KLMN", "abcdefghij--klmn",
                                                       "0123456789--xyzw", "untouched"}));
    EXPECT_EQ(doc->nSelStartPos(), 12);
    EXPECT_EQ(doc->nSelEndPos(), 4);
}

struct FailCase {
    const char* what;
    std::string settings;
    int result;
    std::vector<int> messages;
    bool undoTaken;
};

// Each failure gives -1 and 7043, but they differ in the undo step: without a configured aligner
// none is taken, while a library that is missing, lacks the entry or answers -1 fails after it was
// taken.
TEST(MultAlign, FailuresLeaveTheLettersAlone)
{
    const FailCase cases[] = {
        {"no aligner configured", "[MultAlign]\n", -1, {7043}, false},
        {"library missing", AlignSettings("nosuch.so"), -1, {7043}, true},
        {"entry missing", AlignSettings(Module("qvt_filter")), -1, {7043}, true},
        {"library answers -1", AlignSettings(Module("qvt_aligner_fail")), -1, {7043}, true},
        {"upper-case entry works", AlignSettings(Module("qvt_aligner_upper")), 1, {}, true},
    };
    for (const auto& c : cases) {
        const ScratchDir dir("alignfail");
        HostSetup h(dir, c.settings);
        auto doc = MakeDoc({"MKV", "MKVL"});
        EXPECT_EQ(qv::MultAlign(h.env, *doc), c.result) << c.what;
        EXPECT_EQ(h.sink.ids, c.messages) << c.what;
        EXPECT_EQ(doc->bCanUndo(), c.undoTaken) << c.what;
        if (c.result != 1) {
            EXPECT_EQ(Letters(*doc), (std::vector<std::string>{"MKV", "MKVL"})) << c.what;
        }
    }
}

// Both ends are at position 2, so the region has rows but no width. That is not a failure: the
// result is 0, and no message appears.
TEST(MultAlign, EmptyRegionEndsSilently)
{
    const ScratchDir dir("alignempty");
    HostSetup h(dir, AlignSettings(Module("qvt_aligner_widen")));
    auto doc = MakeDoc({"MKV", "MKVL"});
    doc->SetSelection(2, 0, 2, 1);
    EXPECT_EQ(qv::MultAlign(h.env, *doc), 0);
    EXPECT_TRUE(h.sink.ids.empty());
    EXPECT_EQ(Letters(*doc), (std::vector<std::string>{"MKV", "MKVL"}));
}

}  // namespace
