// Library loading over dlopen: program directory before the system's search, RAII unload.
#include "plugin_library.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cctype>

namespace qv {

namespace {
thread_local std::string lastError;

bool IsRegularFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void* Open(const std::string& path)
{
    // RTLD_LOCAL keeps each plug-in's entries out of the global namespace, so two filters
    // that export the same names never see each other's.
    void* h = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char* e = ::dlerror();
        lastError = e ? e : "cannot load " + path;
    }
    return h;
}
} // namespace

PluginLibrary& PluginLibrary::operator=(PluginLibrary&& o) noexcept
{
    if (this != &o) {
        Unload();
        handle_ = o.handle_;
        path_ = std::move(o.path_);
        o.handle_ = nullptr;
    }
    return *this;
}

bool PluginLibrary::Load(const std::string& name, const std::string& programDir)
{
    Unload();
    lastError.clear();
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

std::string PluginLibrary::Error()
{
    return lastError;
}

} // namespace qv
