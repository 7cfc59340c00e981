// Easel's reader test files (Debian's hmmer-examples) of the formats our readers take: every
// *.good.* file reads as Biopython reads it; a *.bad.* file is refused, or read as Biopython
// reads it, never into another alignment.
#include "other_readers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qvtest::FilterLib;
using qvtest::ReadWithBiopython;
using qvtest::Sequence;

const fs::path kRoot = "/usr/share/doc/hmmer/examples/easel/esl_msa_testfiles";

struct Folder {
    const char* folder;
    const char* lib;
    const char* biopythonFormat;
};

const Folder kFolders[] = {
    {"clustal", "rdaln", "clustal"},
    {"a2m", "rdssq", "fasta"},
    {"afa", "rdssq", "fasta"},
    {"stockholm", "rdstk", "stockholm"},
};

// Bad files that Biopython refuses while we read them, each with why the rows we read are the
// file's own.
const std::map<std::string, const char*> kReadThoughBiopythonRefuses = {
    {"stockholm/stockholm.bad.8", "only its '#=GF ID' line lacks a value; the one row is whole"},
};

struct EaselCase {
    std::string file;  // relative to kRoot
    Folder folder;
};

void PrintTo(const EaselCase& c, std::ostream* os)
{
    *os << c.file;
}

std::vector<EaselCase> Discover()
{
    std::vector<EaselCase> cases;
    std::error_code ec;
    for (const Folder& f : kFolders) {
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(kRoot / f.folder, ec))
            if (entry.path().filename().string().find(".good.") != std::string::npos ||
                entry.path().filename().string().find(".bad.") != std::string::npos)
                files.push_back(std::string(f.folder) + "/" + entry.path().filename().string());
        std::sort(files.begin(), files.end());
        for (const std::string& file : files)
            cases.push_back({file, f});
    }
    return cases;
}

class EaselFiles : public ::testing::TestWithParam<EaselCase> {};

TEST_P(EaselFiles, ReadAsBiopythonOrRefused)
{
    const EaselCase& c = GetParam();
    const std::string path = (kRoot / c.file).string();
    const bool good = c.file.find(".good.") != std::string::npos;
    FilterLib lib(c.folder.lib);
    testing::internal::CaptureStderr();
    const qvtest::ImportResult ours = qvtest::Import(lib, path);
    const std::string said = testing::internal::GetCapturedStderr();
    int status = 0;
    const std::vector<Sequence> ref = ReadWithBiopython(c.folder.biopythonFormat, path, &status);
    const bool biopythonReads = status == 0 && !ref.empty();
    if (good) {
        ASSERT_TRUE(biopythonReads);
        ASSERT_EQ(ours.valid, 1);
        ASSERT_EQ(ours.init, 1) << said;
        EXPECT_EQ(ours.seqs, ref);
        return;
    }
    if (ours.valid != 1 || ours.init != 1) {
        // Refused: with a message when the reader took the file for its format.
        if (ours.valid == 1) {
            EXPECT_FALSE(said.empty());
        }
        return;
    }
    if (biopythonReads) {
        EXPECT_EQ(ours.seqs, ref) << "read into another alignment";
    } else {
        EXPECT_TRUE(kReadThoughBiopythonRefuses.count(c.file))
            << "read though Biopython refuses it";
    }
}

std::string CaseLabel(const ::testing::TestParamInfo<EaselCase>& info)
{
    std::string s = info.param.file;
    for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return s;
}

INSTANTIATE_TEST_SUITE_P(Files, EaselFiles, ::testing::ValuesIn(Discover()), CaseLabel);

}  // namespace
