// Saving through export filters: each shipped type round trips, the chosen type's place
// picks the library, the message orders of failed saves, and the saved state.
#include "filter_entries.h"
#include "host_fixture.h"
#include "open_path.h"
#include "save_path.h"

namespace {

using namespace qvt;

std::unique_ptr<qv::AlignmentDoc> Sample()
{
    return MakeDoc({"MKV-LAAG--", "MKVQLA-GHW", "-KVELAAGHW"}, {"alpha", "beta_2", "gamma"});
}

TEST(SavePath, EachShippedTypeReadsBack)
{
    const ScratchDir dir("saveeach");
    HostSetup h(dir, ShippedSettings());
    const auto types = qv::DialogFileTypes(h.env.settingsPath, qv::SaveSection);
    ASSERT_EQ(types.size(), 6u);
    for (const auto& t : types) {
        auto doc = Sample();
        doc->SetName(0, "alpha1");  // a change, so the saved state can be seen to move
        ASSERT_TRUE(doc->IsModified()) << t.key;
        const std::string out = dir.File("out." + t.pattern.substr(2, 3));
        ASSERT_EQ(qv::SaveDocument(h.env, out, *doc, t.keyIndex), 1) << t.key;
        EXPECT_FALSE(doc->IsModified()) << t.key;
        const qv::OpenResult back = qv::OpenDocument(h.env, out, qv::OpenAll);
        ASSERT_EQ(back.result, 1) << t.key;
        EXPECT_EQ(Names(*back.doc), Names(*doc)) << t.key;
        EXPECT_EQ(Letters(*back.doc), Letters(*doc)) << t.key;
    }
    EXPECT_TRUE(h.sink.ids.empty());
}

TEST(SavePath, TypePlaceChoosesTheLibrary)
{
    // The second key writes CLUSTAL even though the file is named .msf.
    const ScratchDir dir("savesecond");
    HostSetup h(dir, "[SaveSequences]\nM=wrmsf.so,*.msf\nC=wraln.so,*.aln\n");
    auto doc = Sample();
    ASSERT_EQ(qv::SaveDocument(h.env, dir.File("x.msf"), *doc, 1), 1);
    EXPECT_EQ(ReadFile(dir.File("x.msf")).rfind("CLUSTAL", 0), 0u);
}

TEST(SavePath, DialogTypesKeepTheirKeyPlace)
{
    // An entry without a comma is not offered; the types after it still find their own key.
    const ScratchDir dir("savegap");
    HostSetup h(dir, "[SaveSequences]\nBroken=wrmsf.so\nC=wraln.so,*.aln\nP=wrssq.so,*.ssq\n");
    const auto types = qv::DialogFileTypes(h.env.settingsPath, qv::SaveSection);
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[0].keyIndex, 1);
    EXPECT_EQ(types[1].keyIndex, 2);
    auto doc = Sample();
    ASSERT_EQ(qv::SaveDocument(h.env, dir.File("x.out"), *doc, types[1].keyIndex), 1);
    EXPECT_EQ(ReadFile(dir.File("x.out")).rfind(">", 0), 0u);
}

struct FailCase {
    const char* what;
    std::string section;
    std::string fileName;  // relative to the scratch dir
    std::vector<int> messages;
};

TEST(SavePath, FailuresShowTheirMessagesInOrder)
{
    const FailCase cases[] = {
        {"library not found", "T=nosuch.so,*.x\n", "out.x", {7049, 7041}},
        {"IsValidSaveSeqDLL answers 0",
         "T=" + Module("qvt_export_invalid") + ",*.x\n",
         "out.x",
         {7048, 7041}},
        {"SaveSeqsToFile missing",
         "T=" + Module("qvt_export_nosave") + ",*.x\n",
         "out.x",
         {7048, 7041}},
        // The filter has told why (its own box, on standard error here); the filter is fine.
        {"the filter cannot write the file", "T=wrmsf.so,*.msf\n", "no/such/dir/out.msf", {7041}},
        {"no entry at the chosen place", "", "out.x", {7049, 7041}},
    };
    for (const auto& c : cases) {
        const ScratchDir dir("savefail");
        HostSetup h(dir, "[SaveSequences]\n" + c.section);
        auto doc = Sample();
        doc->SetName(1, "changed");
        EXPECT_EQ(qv::SaveDocument(h.env, dir.File(c.fileName), *doc, 0), qv::OutcomeFailed)
            << c.what;
        EXPECT_EQ(h.sink.ids, c.messages) << c.what;
        EXPECT_TRUE(doc->IsModified()) << c.what;
        EXPECT_EQ(h.sink.busy, 0) << c.what;
    }
}

}  // namespace
