// The one loader for every plug-in library: finds a library by name (program directory first
// for a bare name, then the system's search), looks entries up by name, unloads on destruction.
#pragma once

#include <string>

namespace qv {

class PluginLibrary {
public:
    PluginLibrary() = default;
    ~PluginLibrary() { Unload(); }
    PluginLibrary(PluginLibrary&& o) noexcept : handle_(o.handle_), path_(std::move(o.path_))
    {
        o.handle_ = nullptr;
    }
    PluginLibrary& operator=(PluginLibrary&& o) noexcept;
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    // Loads name. A name with a '/' is taken as a path as it stands; a bare name is tried in
    // programDir first and then through the system's library search. False when neither
    // works (Error() then tells why).
    bool Load(const std::string& name, const std::string& programDir);
    void Unload();
    bool IsLoaded() const { return handle_ != nullptr; }
    // The file actually loaded (empty when the system's search found it by bare name).
    const std::string& Path() const { return path_; }

    // The entry by its name as asked, then by its upper-case spelling; null when neither.
    void* Entry(const char* name) const;
    template <class Fn> Fn EntryAs(const char* name) const
    {
        return reinterpret_cast<Fn>(Entry(name));
    }

    // The loader's last error text (for diagnostics only; users see numbered messages).
    static std::string Error();

private:
    void* handle_ = nullptr;
    std::string path_;
};

} // namespace qv
