// Realign Selection: the selected block through clustalv.so with the real clustalo and
// through a stand-in aligner that widens each block, the other rows kept in register, group
// mode, and one undo step.
#include <algorithm>
#include <cstdlib>

#include "align_path.h"
#include "host_fixture.h"

namespace {

using namespace qvt;
using Rows = std::vector<std::string>;

// Globin fragments as an alignment holds them, with a tail the realignment must not touch.
const Rows kGlobins = {
    "MVLSPADKTNVKAAWGKVGAHAGEYGAEALERMFLSFPTTKTYFPHF",
    "MVHLTPEEKSAVTALWGKVNVDEVGGEALGRLLVVYPWTQRFFESFG",
    "MGLSDGEWQQVLNVWGKVEADIAGHGQEVLIRLFTGHPETLEKFDKF",
    "MKTAYIAKQRQISFVKSHFSRQLEERLGLIEVQAPILSRVGDGTQDN",
};

std::string Ungapped(std::string s)
{
    s.erase(std::remove(s.begin(), s.end(), '-'), s.end());
    return s;
}

struct AlignerHost : HostSetup {
    AlignerHost(const ScratchDir& dir, const std::string& lib)
        : HostSetup(dir, "[MultAlign]\nMultAlignName=" + lib +
                             "\nProgram=clustalo\nTimeoutSeconds=120\n")
    {
        ::setenv("QUIRAVO_SETTINGS", env.settingsPath.c_str(), 1);
    }
};

}  // namespace

TEST(RealignSelection, ClustaloRealignsTheBlockAndKeepsTheRestInRegister)
{
    const ScratchDir dir("realign");
    AlignerHost h(dir, "clustalv.so");
    auto doc = MakeDoc(kGlobins);
    doc->SetUndoLevels(10);
    doc->SetSelection(30, 2, 5, 0);  // rows 0..2, columns 5..29, from the bottom right
    ASSERT_EQ(qv::RealignSelection(h.env, *doc), 1);
    EXPECT_TRUE(h.sink.ids.empty());
    const Rows rows = Letters(*doc);
    const int width = doc->nSelStartPos() - 5;
    ASSERT_GE(width, 25);
    const size_t grown = static_cast<size_t>(width - 25);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Ungapped(rows[i]), Ungapped(kGlobins[i])) << i;
        EXPECT_EQ(rows[i].substr(0, 5), kGlobins[i].substr(0, 5)) << i;
        EXPECT_EQ(rows[i].substr(5 + width), kGlobins[i].substr(30)) << i;  // the tail in place
    }
    // The row outside the selection got the block's new columns as gaps at its right edge.
    EXPECT_EQ(rows[3],
              kGlobins[3].substr(0, 30) + std::string(grown, '-') + kGlobins[3].substr(30));
    ASSERT_EQ(doc->Undo(), 1);
    EXPECT_EQ(Letters(*doc), kGlobins);
}

TEST(RealignSelection, WiderBlocksOpenGapColumnsInTheOtherRows)
{
    struct Case {
        const char* what;
        std::vector<int> marked;
        Rows expect;
    } cases[] = {
        {"rows 0..2",
         {},
         {"ABCDEFGHIJ--KLMN", "abcdefghij--klmn", "0123456789--xyzw", "UNTOUCHEDR--OWS"}},
        {"group mode: the group's rows",
         {0, 3},
         {"ABCDEFGHIJ--KLMN", "UNTOUCHEDR--OWS", "0123456789--xyzw", "abcdefghij--klmn"}},
    };
    for (const Case& c : cases) {
        const ScratchDir dir("realignwiden");
        AlignerHost h(dir, Module("qvt_aligner_widen"));
        auto doc = MakeDoc({"ABCDEFGHIJKLMN", "abcdefghijklmn", "0123456789xyzw", "UNTOUCHEDROWS"});
        doc->SetUndoLevels(10);
        for (int r : c.marked)
            doc->SetMarked(r, true);
        if (!c.marked.empty())
            ASSERT_EQ(doc->SetGroupMode(true), 1) << c.what;
        const Rows before = Letters(*doc);
        doc->SetSelection(4, 0, 10, 2);
        ASSERT_EQ(qv::RealignSelection(h.env, *doc), 1) << c.what;
        EXPECT_EQ(Letters(*doc), c.expect) << c.what;
        EXPECT_EQ(doc->nSelEndPos(), 12) << c.what;
        ASSERT_EQ(doc->Undo(), 1) << c.what;
        EXPECT_EQ(Letters(*doc), before) << c.what;
    }
}

TEST(RealignSelection, WithoutABlockNothingHappens)
{
    const ScratchDir dir("realignnone");
    AlignerHost h(dir, "clustalv.so");
    auto doc = MakeDoc(kGlobins);
    EXPECT_EQ(qv::RealignSelection(h.env, *doc), 0);
    doc->SetSelection(5, 0, 5, 3);
    EXPECT_EQ(qv::RealignSelection(h.env, *doc), 0);
    EXPECT_TRUE(h.sink.ids.empty());
    EXPECT_EQ(Letters(*doc), kGlobins);
    EXPECT_FALSE(doc->bCanUndo());
}
