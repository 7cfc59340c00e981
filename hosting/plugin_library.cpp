// Library loading over dlopen: program directory before the system's search, RAII unload.
#include "plugin_library.h"

#include "entry_fault.h"
#include "library_file_check.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cctype>
#include <set>

namespace qv {

namespace {
thread_local std::string lastError;
thread_local bool lastDamaged = false;

// Handles of the libraries disabled after a crash. They are never closed, so a later dlopen
// of the same file returns the same handle and is recognised here.
std::set<void*>& DisabledHandles()
{
    static std::set<void*> handles;
    return handles;
}

bool IsRegularFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void* Open(const std::string& path)
{
    // The system's loader maps the file and faults on a damaged one, outside any guard and
    // with every document open: a file path is checked first. Libraries found by the
    // system's search are the system's own.
    if (path.find('/') != std::string::npos) {
        const std::string problem = LibraryFileProblem(path);
        if (!problem.empty()) {
            lastError = path + ": " + problem;
            lastDamaged = true;
            return nullptr;
        }
    }
    // RTLD_LOCAL keeps each plug-in's entries out of the global namespace, so two filters
    // that export the same names never see each other's.
    void* h = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char* e = ::dlerror();
        lastError = e ? e : "cannot load " + path;
    }
    return h;
}
}  // namespace

PluginLibrary& PluginLibrary::operator=(PluginLibrary&& o) noexcept
{
    if (this != &o) {
        Unload();
        handle_ = o.handle_;
        takeFault_ = o.takeFault_;
        path_ = std::move(o.path_);
        name_ = std::move(o.name_);
        refusedAsDisabled_ = o.refusedAsDisabled_;
        o.handle_ = nullptr;
    }
    return *this;
}

bool PluginLibrary::Load(const std::string& name, const std::string& programDir)
{
    Unload();
    name_ = name;
    refusedAsDisabled_ = false;
    if (!LoadFile(name, programDir))
        return false;
    takeFault_ = reinterpret_cast<QvTakeEntryFaultFn>(::dlsym(handle_, QV_ENTRY_TAKE_FAULT));
    if (DisabledHandles().count(handle_)) {
        // Only drops the reference just taken; the disabled library stays mapped.
        ::dlclose(handle_);
        handle_ = nullptr;
        takeFault_ = nullptr;
        path_.clear();
        refusedAsDisabled_ = true;
        lastError = name + " was disabled after a crash";
        return false;
    }
    return true;
}

bool PluginLibrary::LoadFile(const std::string& name, const std::string& programDir)
{
    lastError.clear();
    lastDamaged = false;
    if (name.empty()) {
        lastError = "empty library name";
        return false;
    }
    if (name.find('/') != std::string::npos) {
        handle_ = Open(name);
        if (handle_)
            path_ = name;
        return handle_ != nullptr;
    }
    if (!programDir.empty()) {
        std::string local = programDir;
        if (local.back() != '/')
            local += '/';
        local += name;
        if (IsRegularFile(local)) {
            handle_ = Open(local);
            if (handle_) {
                path_ = local;
                return true;
            }
            // A file that is there but does not load is the answer; the system's search
            // must not quietly substitute another library of the same name.
            return false;
        }
    }
    handle_ = Open(name);
    return handle_ != nullptr;
}

void PluginLibrary::Unload()
{
    if (handle_)
        ::dlclose(handle_);
    handle_ = nullptr;
    takeFault_ = nullptr;
    path_.clear();
}

std::string PluginLibrary::DisplayName() const
{
    const std::string& full = path_.empty() ? name_ : path_;
    const size_t slash = full.find_last_of('/');
    return slash == std::string::npos ? full : full.substr(slash + 1);
}

void PluginLibrary::Disable()
{
    if (handle_)
        DisabledHandles().insert(handle_);
    handle_ = nullptr;
    takeFault_ = nullptr;
    path_.clear();
}

void* PluginLibrary::Entry(const char* name) const
{
    if (!handle_ || !name)
        return nullptr;
    if (void* p = ::dlsym(handle_, name))
        return p;
    std::string upper(name);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ::dlsym(handle_, upper.c_str());
}

int PluginLibrary::TakeFault() const
{
    return takeFault_ ? takeFault_() : 0;
}

std::string PluginLibrary::Error()
{
    return lastError;
}

bool PluginLibrary::LastLoadFoundDamage()
{
    return lastDamaged;
}

}  // namespace qv
