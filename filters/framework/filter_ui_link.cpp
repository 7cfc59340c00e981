// Finds and loads filterui.so for the filter library this code is linked into: beside the
// library itself first, then through the system's library search.
#include "filter_ui_link.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <string>

namespace qv::filterui {

namespace {

// Whether Qt Widgets is in the process; the question never loads it. Where the library's name
// is not known the answer is yes, and the companion decides.
bool QtWidgetsLoaded()
{
#if defined(__linux__)
    void* qt = ::dlopen("libQt6Widgets.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!qt)
        return false;
    ::dlclose(qt);
#endif
    return true;
}

// The file of the library (or program) holding this code.
std::string OwnFile()
{
    Dl_info info{};
    if (!::dladdr(reinterpret_cast<void*>(&OwnFile), &info) || !info.dli_fname)
        return {};
    return info.dli_fname;
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

class Link {
public:
    ~Link()
    {
        if (handle_)
            ::dlclose(handle_);
    }

    const Entries* Get()
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (handle_)
            return &entries_;
        if (failed_ || !QtWidgetsLoaded())
            return nullptr;
        Load();
        return handle_ ? &entries_ : nullptr;
    }

private:
    void Load()
    {
        const std::string self = OwnFile();
        const std::string folder = FolderOf(self);
        const std::string beside = folder + QV_FILTER_UI_LIBRARY;
        std::string why;
        // A companion beside the library that does not load is the answer; the system's
        // search must not substitute another one.
        if (!folder.empty() && ::access(beside.c_str(), F_OK) == 0)
            handle_ = Open(beside, why);
        else
            handle_ = Open(QV_FILTER_UI_LIBRARY, why);
        if (handle_) {
            entries_.running = reinterpret_cast<QvUiRunningFn>(::dlsym(handle_, "QvUiRunning"));
            entries_.messageBox =
                reinterpret_cast<QvUiMessageBoxFn>(::dlsym(handle_, "QvUiMessageBox"));
            entries_.chooseSequences =
                reinterpret_cast<QvUiChooseSequencesFn>(::dlsym(handle_, "QvUiChooseSequences"));
            if (entries_.running && entries_.messageBox && entries_.chooseSequences)
                return;
            why = "an entry is missing";
            ::dlclose(handle_);
            handle_ = nullptr;
        }
        // Said once while this library stays loaded; its messages go to standard error.
        failed_ = true;
        std::fprintf(stderr, "%s: cannot load %s (%s); messages go to standard error\n",
                     self.empty() ? "filter" : self.c_str(), QV_FILTER_UI_LIBRARY, why.c_str());
    }

    static void* Open(const std::string& path, std::string& why)
    {
        void* h = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!h) {
            const char* e = ::dlerror();
            why = e ? e : "not found";
        }
        return h;
    }

    std::mutex mutex_;
    void* handle_ = nullptr;
    bool failed_ = false;
    Entries entries_{};
};

}  // namespace

const Entries* Companion() noexcept
{
    try {
        // Destroyed when the filter library is unloaded, letting go of the companion.
        static Link link;
        return link.Get();
    } catch (...) {
        return nullptr;
    }
}

}  // namespace qv::filterui
