// Test helpers: loads an export filter library with dlopen as the host does, builds the host's
// C-heap lists and reads fixtures and files.
#ifndef QV_TEST_WRITER_PLUGIN_H
#define QV_TEST_WRITER_PLUGIN_H

#include "export_filter.h"

#include <string>
#include <vector>

namespace qvtest {

struct Seq {
    std::string name;
    std::string letters;
};

// One loaded export filter; the library stays loaded for the object's lifetime.
class WriterPlugin {
public:
    explicit WriterPlugin(const std::string& name);
    ~WriterPlugin();
    WriterPlugin(const WriterPlugin&) = delete;
    WriterPlugin& operator=(const WriterPlugin&) = delete;

    bool Loaded() const { return handle_ != nullptr; }
    std::string Error() const { return error_; }
    void* Entry(const char* name) const;

    QvGetIniEntryFn getIniEntry = nullptr;
    QvGetDefExtFn getDefExt = nullptr;
    QvIsValidSaveSeqDLLFn isValid = nullptr;
    QvSaveSeqsToFileFn save = nullptr;
    QvSaveSeqsToFileExFn saveEx = nullptr;  // null for a filter without it

    // Builds the lists as the host does (malloc'd texts, null-terminated) and saves.
    int Save(const std::string& path, const std::vector<Seq>& seqs, QvWindow owner = nullptr) const;
    // The same through the entry with options, as the program saves: seedLayout asks for the
    // older layouts; the filter's warning is returned in *warning.
    int SaveWith(const std::string& path, const std::vector<Seq>& seqs, bool seedLayout,
                 std::string* warning = nullptr) const;

private:
    void* handle_ = nullptr;
    std::string error_;
};

// The two lists the host hands to a filter, owned and freed here.
class HostLists {
public:
    explicit HostLists(const std::vector<Seq>& seqs);
    ~HostLists();
    HostLists(const HostLists&) = delete;
    HostLists& operator=(const HostLists&) = delete;
    char** letters = nullptr;
    char** names = nullptr;
};

// A test-name-safe form of a case description.
std::string CaseName(const std::string& what);

std::vector<Seq> ReadFixture(const std::string& path);
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);
// A fresh directory under /tmp, removed with its contents by the destructor.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    std::vector<std::string> Entries() const;

private:
    std::string path_;
};

}  // namespace qvtest

#endif
