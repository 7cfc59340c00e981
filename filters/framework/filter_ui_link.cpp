// Finds and loads filterui.so for the filter library this code is linked into: beside the
// library itself first, then in the running program's library folder (beside it in a build
// tree, ../lib/quiravo/ when installed), then through the system's library search.
#include "filter_ui_link.h"

#include <dlfcn.h>
#include <unistd.h>
#if defined(__linux__)
#include <link.h>
#endif

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

namespace qv::filterui {

namespace {

// Whether Qt Widgets is in the process, from the list of loaded objects: asking neither loads
// it nor searches the file system. Where that list is not available the answer is yes, and
// the companion decides.
bool QtWidgetsLoaded()
{
#if defined(__linux__)
    const auto isQtWidgets = [](dl_phdr_info* info, std::size_t, void*) -> int {
        const char* name = info->dlpi_name ? info->dlpi_name : "";
        const char* slash = std::strrchr(name, '/');
        return std::strncmp(slash ? slash + 1 : name, "libQt6Widgets.so", 16) == 0 ? 1 : 0;
    };
    return ::dl_iterate_phdr(isQtWidgets, nullptr) != 0;
#else
    return true;
#endif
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

// The folder of the running program, with a trailing '/', or empty.
std::string ProgramFolder()
{
#if defined(__linux__)
    char path[4096];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path);
    if (n > 0 && n < static_cast<ssize_t>(sizeof path))
        return FolderOf(std::string(path, static_cast<std::size_t>(n)));
#endif
    return {};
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
        std::string why;
        // A companion that is there but does not load is the answer; no other one is tried.
        const std::string program = ProgramFolder();
        std::string found;
        for (const std::string& folder :
             {FolderOf(self), program, program.empty() ? program : program + "../lib/quiravo/"})
            if (!folder.empty() && ::access((folder + QV_FILTER_UI_LIBRARY).c_str(), F_OK) == 0) {
                found = folder + QV_FILTER_UI_LIBRARY;
                break;
            }
        handle_ = Open(found.empty() ? std::string(QV_FILTER_UI_LIBRARY) : found, why);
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
