// What an import accepts before its filters run: regular files only (pipes, sockets, devices
// and folders refused at once), gzip-compressed files read as the format inside, whole long
// names, the sequences a window cannot hold reported, and no plain text saved under ".gz".
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>

#include "add_path.h"
#include "host_fixture.h"
#include "input_file.h"
#include "letters.h"
#include "open_path.h"
#include "save_path.h"

namespace {

using namespace qvt;

std::string Fixture(const std::string& name)
{
    return std::string(QV_TEST_DATA) + "/filters/" + name;
}

// Writes text as gzip members (several when split is given: gzip -c a b > ab.gz does so).
void WriteGzip(const std::string& path, const std::string& text, size_t split = 0)
{
    std::string parts[2] = {text, {}};
    if (split && split < text.size())
        parts[0] = text.substr(0, split), parts[1] = text.substr(split);
    std::string all;
    for (const std::string& part : parts) {
        if (part.empty())
            continue;
        const std::string one = path + ".part";
        gzFile gz = gzopen(one.c_str(), "wb9");
        ASSERT_TRUE(gz);
        ASSERT_EQ(gzwrite(gz, part.data(), static_cast<unsigned>(part.size())), int(part.size()));
        ASSERT_EQ(gzclose(gz), Z_OK);
        all += ReadFile(one);
        std::filesystem::remove(one);
    }
    WriteFile(path, all);
}

// The entries a private folder of the temporary directory would leave behind.
int TempEntries(const std::string& tmp)
{
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(tmp)) {
        (void)e;
        ++n;
    }
    return n;
}

// Points TMPDIR at a folder of the test, so what an import leaves there can be seen.
struct TempDirScope {
    explicit TempDirScope(const std::string& path)
    {
        std::filesystem::create_directories(path);
        const char* old = getenv("TMPDIR");
        had = old != nullptr;
        if (had)
            before = old;
        setenv("TMPDIR", path.c_str(), 1);
    }
    ~TempDirScope()
    {
        if (had)
            setenv("TMPDIR", before.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    bool had = false;
    std::string before;
};

TEST(InputFile, WhatIsNotARegularFileIsRefusedAtOnce)
{
    const ScratchDir dir("notregular");
    HostSetup h(dir, ShippedSettings());
    const std::string fifo = dir.File("pipe.fa");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string sock = dir.File("sock.fa");
    const int s = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strcpy(addr.sun_path, "sock.fa");  // relative: a build folder's path may not fit
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    const int bound = bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    std::filesystem::current_path(cwd);
    ASSERT_EQ(bound, 0);
    std::filesystem::create_directories(dir.File("folder.fa"));
    struct Case {
        std::string path;
        const char* kind;
    } cases[] = {
        {fifo, "a named pipe (FIFO)"},
        {sock, "a socket"},
        {"/dev/zero", "a device"},
        {dir.File("folder.fa"), "a folder"},
    };
    auto doc = MakeDoc({"ACDEF"}, {"kept"});
    for (const Case& c : cases) {
        // Without the check, the pipe blocks in open() and /dev/zero is read without end.
        h.sink.ids.clear();
        h.sink.texts.clear();
        const qv::OpenResult r = qv::OpenDocument(h.env, c.path, qv::OpenAll);
        EXPECT_EQ(r.result, -1) << c.path;
        EXPECT_EQ(qvt::Names(*doc), std::vector<std::string>{"kept"});
        EXPECT_EQ(qv::AddFromFile(h.env, c.path, *doc, qv::OpenAll), -1) << c.path;
        ASSERT_EQ(h.sink.ids, (std::vector<int>{qv::MsgNotRegularFile, qv::MsgNotRegularFile}))
            << c.path;
        EXPECT_EQ(h.sink.texts[0],
                  c.path + " is " + c.kind + ", not a file; only regular files can be opened.");
        EXPECT_EQ(Names(*doc), std::vector<std::string>{"kept"});
    }
    close(s);
}

// Every format opens from its gzip-compressed file exactly as from the plain one, whatever
// the compressed file's name, and nothing is left in the temporary directory.
TEST(InputFile, CompressedFilesOpenAsTheFormatInside)
{
    const ScratchDir dir("gzip");
    HostSetup h(dir, ShippedSettings());
    const TempDirScope tmp(dir.File("tmp"));
    struct Case {
        const char* fixture;
        const char* compressedName;
        size_t split;  // 0: one gzip member
    } cases[] = {
        {"aligned.fa", "aligned.fa.gz", 0},
        {"opuntia.aln", "opuntia.aln.GZ", 0},
        {"PF00032_seed.sth", "PF00032_seed.sth.gz", 300},
        {"w_prot.msf", "w_prot.msf.gz", 0},
        {"globins-all.phy", "globins-all.phy.gz", 0},
        {"protalign.nxs", "protalign.nxs.gz", 0},
        {"dmb_prot.pir", "dmb_prot.pir.gz", 0},
        {"uniprot_three.swiss", "uniprot_three.swiss.gz", 0},
        {"vif_mase.ig", "vif_mase.ig.gz", 0},
        {"aligned.fa", "compressed-without-suffix.fa", 0},
        {"aligned.fa", "two-members.fa.gz", 200},
    };
    for (const Case& c : cases) {
        const qv::OpenResult plain = qv::OpenDocument(h.env, Fixture(c.fixture), qv::OpenAll);
        ASSERT_EQ(plain.result, 1) << c.fixture;
        const std::string packed = dir.File(c.compressedName);
        WriteGzip(packed, ReadFile(Fixture(c.fixture)), c.split);
        const qv::OpenResult r = qv::OpenDocument(h.env, packed, qv::OpenAll);
        ASSERT_EQ(r.result, 1) << c.compressedName;
        EXPECT_EQ(Names(*r.doc), Names(*plain.doc)) << c.compressedName;
        EXPECT_EQ(Letters(*r.doc), Letters(*plain.doc)) << c.compressedName;
        EXPECT_EQ(r.doc->sFileName(), packed);
        auto added = MakeDoc({"ACDEF"}, {"first"});
        ASSERT_EQ(qv::AddFromFile(h.env, packed, *added, qv::OpenAll), 1) << c.compressedName;
        EXPECT_EQ(added->nSeqCount(), plain.doc->nSeqCount() + 1) << c.compressedName;
        EXPECT_EQ(TempEntries(dir.File("tmp")), 0) << c.compressedName;
    }
    // Nothing is said but, once, that adding the Stockholm seed left out its own #=GF lines.
    EXPECT_EQ(h.sink.ids, std::vector<int>{qv::MsgAddedAnnotationsLeftOut});
    // A plain file that only carries the suffix is read as it is.
    WriteFile(dir.File("plain.fa.gz"), ReadFile(Fixture("aligned.fa")));
    EXPECT_EQ(qv::OpenDocument(h.env, dir.File("plain.fa.gz"), qv::OpenAll).result, 1);
}

// The unpacked copy is private while it exists (mode 0600 in a folder of mode 0700, named
// like the file without ".gz") and gone with the object.
TEST(InputFile, UnpackedCopyIsPrivateAndRemoved)
{
    const ScratchDir dir("gzipcopy");
    HostSetup h(dir, ShippedSettings());
    const TempDirScope tmp(dir.File("tmp"));
    WriteGzip(dir.File("aligned.fa.gz"), ReadFile(Fixture("aligned.fa")));
    std::string copy;
    {
        qv::InputFile input;
        ASSERT_TRUE(input.Prepare(h.env, dir.File("aligned.fa.gz")));
        ASSERT_TRUE(input.Unpacked());
        copy = input.FilterPath();
        const std::filesystem::path p(copy);
        EXPECT_EQ(p.filename(), "aligned.fa");
        EXPECT_EQ(p.parent_path().parent_path(), std::filesystem::path(dir.File("tmp")));
        struct stat st {};
        ASSERT_EQ(stat(copy.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        ASSERT_EQ(stat(p.parent_path().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_EQ(ReadFile(copy), ReadFile(Fixture("aligned.fa")));
        EXPECT_FALSE(input.Changed());
    }
    EXPECT_FALSE(std::filesystem::exists(copy));
    EXPECT_EQ(TempEntries(dir.File("tmp")), 0);
}

// A damaged or cut compressed file, and one larger than the limit, open nothing, say why,
// and leave nothing behind.
TEST(InputFile, CompressedFilesThatCannotBeUnpackedAreRefused)
{
    const ScratchDir dir("gzipbad");
    const TempDirScope tmp(dir.File("tmp"));
    std::string big;
    for (int i = 0; big.size() < (size_t(3) << 20); ++i)
        big += ">s" + std::to_string(i) + "\n" + std::string(100, "ACDEFGHIKL"[i % 10]) + "\n";
    WriteGzip(dir.File("big.fa.gz"), big);
    WriteGzip(dir.File("whole.fa.gz"), ReadFile(Fixture("aligned.fa")));
    const std::string whole = ReadFile(dir.File("whole.fa.gz"));
    WriteFile(dir.File("cut.fa.gz"), whole.substr(0, whole.size() / 2));
    std::string damaged = whole;
    for (size_t i = 20; i < 40 && i < damaged.size(); ++i)
        damaged[i] = static_cast<char>(~damaged[i]);
    WriteFile(dir.File("damaged.fa.gz"), damaged);
    struct Case {
        const char* file;
        const char* limit;  // [Open] GzipLimitMB, empty for the default
        int message;
        const char* says;
    } cases[] = {
        {"big.fa.gz", "2", qv::MsgUnpackTooLarge, "unpacks to more than 2 MB"},
        {"cut.fa.gz", "", qv::MsgUnpackFailed, "could not be unpacked: "},
        {"damaged.fa.gz", "", qv::MsgUnpackFailed, "could not be unpacked: "},
    };
    for (const Case& c : cases) {
        std::string settings = ShippedSettings();
        if (*c.limit)
            settings += std::string("\n[Open]\nGzipLimitMB=") + c.limit + "\n";
        HostSetup h(dir, settings);
        const qv::OpenResult r = qv::OpenDocument(h.env, dir.File(c.file), qv::OpenAll);
        EXPECT_EQ(r.result, -1) << c.file;
        ASSERT_EQ(h.sink.ids, std::vector<int>{c.message}) << c.file;
        EXPECT_NE(h.sink.texts[0].find(dir.File(c.file)), std::string::npos) << h.sink.texts[0];
        EXPECT_NE(h.sink.texts[0].find(c.says), std::string::npos) << h.sink.texts[0];
        EXPECT_EQ(TempEntries(dir.File("tmp")), 0) << c.file;
    }
    // Under the default limit the same file opens whole.
    HostSetup h(dir, ShippedSettings());
    const qv::OpenResult r = qv::OpenDocument(h.env, dir.File("big.fa.gz"), qv::OpenAll);
    ASSERT_EQ(r.result, 1);
    EXPECT_GT(r.doc->nSeqCount(), 25000);
}

// No writer writes gzip: saving under a ".gz" name is refused and the old file stays.
TEST(InputFile, SavingUnderACompressedNameIsRefused)
{
    const ScratchDir dir("gzipsave");
    HostSetup h(dir, ShippedSettings());
    WriteGzip(dir.File("old.fa.gz"), ReadFile(Fixture("aligned.fa")));
    const std::string before = ReadFile(dir.File("old.fa.gz"));
    const qv::OpenResult r = qv::OpenDocument(h.env, dir.File("old.fa.gz"), qv::OpenAll);
    ASSERT_EQ(r.result, 1);
    for (const std::string name : {"old.fa.gz", "new.fa.Gz"}) {
        h.sink.ids.clear();
        EXPECT_EQ(qv::SaveDocument(h.env, dir.File(name), *r.doc, 2), qv::OutcomeFailed) << name;
        EXPECT_EQ(h.sink.ids, std::vector<int>{qv::MsgCompressedTarget}) << name;
    }
    EXPECT_EQ(ReadFile(dir.File("old.fa.gz")), before);
    EXPECT_FALSE(std::filesystem::exists(dir.File("new.fa.Gz")));
    EXPECT_EQ(qv::SaveDocument(h.env, dir.File("new.fa"), *r.doc, 2), 1);
}

// Names keep every character through the whole-name entry: a long FASTA or PIR name, and two
// names that share their first 80 characters stay two names.
TEST(InputFile, LongNamesArriveWhole)
{
    const ScratchDir dir("longnames");
    HostSetup h(dir, ShippedSettings());
    const std::string stem(80, 'x');
    const std::string a = "sp|P69905|HBA_HUMAN_" + std::string(180, 'a');
    const std::string b = stem + "_first_of_two", c = stem + "_second_of_two";
    WriteFile(dir.File("long.fa"),
              ">" + a + "\nMVLSPADKTN\n>" + b + "\nMVLSPADKTN\n>" + c + "\nMVLSPADKTN\n");
    WriteFile(dir.File("long.pir"),
              ">P1;" + a + "\nhemoglobin alpha\nMVLSPADKTN*\n>P1;" + b + "\nfirst\nMVLSPADKTN*\n");
    const struct {
        const char* file;
        std::vector<std::string> names;
    } cases[] = {{"long.fa", {a, b, c}}, {"long.pir", {a, b}}};
    for (const auto& k : cases) {
        const qv::OpenResult r = qv::OpenDocument(h.env, dir.File(k.file), qv::OpenAll);
        ASSERT_EQ(r.result, 1) << k.file;
        EXPECT_EQ(Names(*r.doc), k.names) << k.file;
    }
    EXPECT_TRUE(h.sink.ids.empty());
}

// More sequences than a window holds: the first ones are kept and the count of those left
// out is said, through Open and through Add.
TEST(InputFile, SequencesBeyondTheCapacityAreReported)
{
    const ScratchDir dir("leftout");
    HostSetup h(dir, ShippedSettings());
    std::string text;
    for (int i = 0; i < qv::MaxSeqCount + 1; ++i)
        text += ">s" + std::to_string(i) + "\nMKV\n";
    WriteFile(dir.File("many.fa"), text);
    const qv::OpenResult r = qv::OpenDocument(h.env, dir.File("many.fa"), qv::OpenAll);
    ASSERT_EQ(r.result, 1);
    EXPECT_EQ(r.doc->nSeqCount(), qv::MaxSeqCount);
    ASSERT_EQ(h.sink.ids, std::vector<int>{qv::MsgSeqsLeftOut});
    EXPECT_EQ(h.sink.texts[0], dir.File("many.fa") +
                                   " holds 100001 sequences; a window holds at most 100000 rows, "
                                   "so the last 1 of them were left out.\nSaving over the file "
                                   "would lose them.");
    h.sink.ids.clear();
    h.sink.texts.clear();
    auto doc = MakeDoc({"ACD", "EFG"}, {"a", "b"});
    ASSERT_EQ(qv::AddFromFile(h.env, dir.File("many.fa"), *doc, qv::OpenAll), 1);
    EXPECT_EQ(doc->nSeqCount(), qv::MaxSeqCount);
    ASSERT_EQ(h.sink.ids, std::vector<int>{qv::MsgSeqsLeftOut});
    EXPECT_NE(h.sink.texts[0].find("so the last 3 of them"), std::string::npos);
}

}  // namespace
