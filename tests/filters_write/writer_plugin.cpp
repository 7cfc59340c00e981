// Test helpers for the export filter libraries: loading, host lists, files.
#include "writer_plugin.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <dlfcn.h>

namespace qvtest {

// Loads an export filter library from QV_BIN_DIR and calls it with lists laid out as C arrays. The
// constructor looks up the entry points; if dlopen fails, it keeps the dlerror text and leaves
// each pointer null, so a test checks Loaded() before it calls through them. Both save helpers
// build a HostLists for the length of one call. The remaining functions turn fixture files into
// Seq records, read and write whole files, and give a test its own directory.
WriterPlugin::WriterPlugin(const std::string& name)
{
    const std::string path = std::string(QV_BIN_DIR) + "/" + name + ".so";
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        error_ = dlerror();
        return;
    }
    getIniEntry = reinterpret_cast<QvGetIniEntryFn>(Entry(QV_EXPORT_ENTRY_GETINIENTRY));
    getDefExt = reinterpret_cast<QvGetDefExtFn>(Entry(QV_EXPORT_ENTRY_GETDEFEXT));
    isValid = reinterpret_cast<QvIsValidSaveSeqDLLFn>(Entry(QV_EXPORT_ENTRY_ISVALID));
    save = reinterpret_cast<QvSaveSeqsToFileFn>(Entry(QV_EXPORT_ENTRY_SAVE));
    saveEx = reinterpret_cast<QvSaveSeqsToFileExFn>(Entry(QV_EXPORT_ENTRY_SAVE_EX));
}

WriterPlugin::~WriterPlugin()
{
    if (handle_)
        dlclose(handle_);
}

void* WriterPlugin::Entry(const char* name) const
{
    return handle_ ? dlsym(handle_, name) : nullptr;
}

// Calls save without testing it, so the library must be loaded and have that entry. The lists
// outlive the call and are freed on return.
int WriterPlugin::Save(const std::string& path, const std::vector<Seq>& seqs, QvWindow owner) const
{
    HostLists lists(seqs);
    return save(owner, path.c_str(), lists.letters, lists.names);
}

int WriterPlugin::SaveWith(const std::string& path, const std::vector<Seq>& seqs, bool seedLayout,
                           std::string* warning) const
{
    // -1 stands for a missing entry here, before any list is built.
    if (!saveEx)
        return -1;
    HostLists lists(seqs);
    QvSaveOptions options{};
    options.structSize = sizeof options;
    options.seedLayout = seedLayout ? 1 : 0;
    const int r = saveEx(nullptr, path.c_str(), lists.letters, lists.names, &options);
    // Copied whatever the result is, so a failed save hands back its warning too.
    if (warning)
        *warning = options.warning;
    return r;
}

// The extra zeroed byte ends the text. An empty string still gets a block of its own, never a null
// that would end the list early.
static char* HeapText(const std::string& s)
{
    char* p = static_cast<char*>(std::calloc(s.size() + 1, 1));
    std::memcpy(p, s.data(), s.size());
    return p;
}

HostLists::HostLists(const std::vector<Seq>& seqs)
{
    // One slot more than there are sequences; calloc leaves it null as the end mark the destructor
    // looks for.
    letters = static_cast<char**>(std::calloc(seqs.size() + 1, sizeof(char*)));
    names = static_cast<char**>(std::calloc(seqs.size() + 1, sizeof(char*)));
    for (std::size_t i = 0; i < seqs.size(); ++i) {
        letters[i] = HeapText(seqs[i].letters);
        names[i] = HeapText(seqs[i].name);
    }
}

HostLists::~HostLists()
{
    // Stops at the null slot, as no count is stored.
    for (std::size_t i = 0; letters && letters[i]; ++i)
        std::free(letters[i]);
    for (std::size_t i = 0; names && names[i]; ++i)
        std::free(names[i]);
    std::free(letters);
    std::free(names);
}

// "a-b c" becomes "a_b_c". Different descriptions can give the same name, so callers must keep
// them distinct after the replacement.
std::string CaseName(const std::string& what)
{
    std::string name;
    for (const char c : what)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

std::vector<Seq> ReadFixture(const std::string& path)
{
    std::vector<Seq> seqs;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        // "s1<tab>AC" gives name s1 and letters AC; a line without a tab becomes a name with empty
        // letters.
        const auto tab = line.find('\t');
        seqs.push_back({line.substr(0, tab), tab == std::string::npos ? "" : line.substr(tab + 1)});
    }
    return seqs;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

TempDir::TempDir()
{
    char tmpl[] = "/tmp/qv-writers-XXXXXX";
    // mkdtemp fills in the X's in place, hence the writable array. On failure path_ stays empty
    // and the destructor removes nothing.
    if (mkdtemp(tmpl))
        path_ = tmpl;
}

TempDir::~TempDir()
{
    // The error_code overloads keep a failed cleanup from throwing out of the destructor.
    std::error_code ec;
    if (!path_.empty()) {
        // Restore write permission in case a test took it away, then clean up.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
}

std::vector<std::string> TempDir::Entries() const
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path_))
        names.push_back(e.path().filename().string());
    // Directory order is unspecified, so sorting lets tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace qvtest
