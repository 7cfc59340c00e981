// Scratch directories, settings files and small documents for the hosting tests.
#include "host_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace qvt {

std::string BinDir()
{
    return std::string(QV_BIN_DIR) + "/";
}

std::string ModuleDir()
{
    return std::string(QVT_MODULE_DIR) + "/";
}

std::string Module(const std::string& name)
{
    return ModuleDir() + name + ".so";
}

std::string Plugin(const std::string& name)
{
    return BinDir() + name + ".so";
}

std::string DataFile(const std::string& name)
{
    return std::string(QV_TEST_DATA) + "/hosting/" + name;
}

// The directory name joins the tag with the running suite and test, so tag "loader" in
// FindsLibrariesByBareNameOrPath gives loader_PluginLoader_FindsLibrariesByBareNameOrPath. Two
// objects with the same tag in one test share a path, and the second wipes the first one's files.
ScratchDir::ScratchDir(const std::string& tag)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = tag;
    if (info)
        name += std::string("_") + info->test_suite_name() + "_" + info->name();
    // Parameterized tests have slashes in their names, which would otherwise turn into nested
    // directories.
    for (char& c : name)
        if (c == '/')
            c = '_';
    const auto p = std::filesystem::path(QV_BIN_DIR).parent_path() / "tests" / "scratch" / name;
    // Clearing happens here and not on destruction, so a test's files stay on disk until its next
    // run.
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    path_ = p.string() + "/";
}

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string ReadFile(const std::string& path)
{
    // A file that cannot be opened reads as an empty string, just like an empty file.
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// env.sink points at this object's own sink member, so a copied HostSetup would still report to
// the original's sink.
HostSetup::HostSetup(const ScratchDir& dir, const std::string& settingsText,
                     const std::string& programDir)
{
    env.settingsPath = dir.File("quiravo.ini");
    WriteFile(env.settingsPath, settingsText);
    env.programDir = programDir;
    env.sink = &sink;
}

// Rows without a given name get seq plus their 1-based position: three rows with names {"a"}
// become a, seq2, seq3.
std::unique_ptr<qv::AlignmentDoc> MakeDoc(const std::vector<std::string>& letters,
                                          const std::vector<std::string>& names)
{
    std::vector<std::string> n = names;
    for (size_t i = n.size(); i < letters.size(); ++i)
        n.push_back("seq" + std::to_string(i + 1));
    return std::make_unique<qv::AlignmentDoc>(letters, n);
}

std::vector<std::string> Letters(const qv::AlignmentDoc& doc)
{
    std::vector<std::string> v;
    for (int i = 0; i < doc.nSeqCount(); ++i)
        v.push_back(doc.Entry(i).sLetters.str());
    return v;
}

std::vector<std::string> Names(const qv::AlignmentDoc& doc)
{
    std::vector<std::string> v;
    for (int i = 0; i < doc.nSeqCount(); ++i)
        v.push_back(doc.Entry(i).sName.str());
    return v;
}

std::string ShippedSettings()
{
    // The shipped file, read as the tests' own settings (without the user's changes).
    return ReadFile(std::string(QV_SOURCE_DIR) + "/resources/quiravo.ini");
}

}  // namespace qvt
