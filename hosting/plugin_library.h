// The one loader for every plug-in library: finds a library by name (program directory first
// for a bare name, then the system's search), looks entries up by name, unloads on destruction.
#pragma once

#include <string>

namespace qv {

class PluginLibrary {
public:
    PluginLibrary() = default;
    ~PluginLibrary() { Unload(); }
    PluginLibrary(PluginLibrary&& o) noexcept
        : handle_(o.handle_), takeFault_(o.takeFault_), path_(std::move(o.path_)),
          name_(std::move(o.name_)), refusedAsDisabled_(o.refusedAsDisabled_)
    {
        o.handle_ = nullptr;
    }
    PluginLibrary& operator=(PluginLibrary&& o) noexcept;
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    // Loads name. A name with a '/' is taken as a path as it stands; a bare name is tried in
    // programDir first and then through the system's library search. False when neither
    // works, or when the library found was disabled after a crash (Error() then tells why).
    // A file is checked before it is loaded: a truncated or damaged one is refused, never
    // handed to the system's loader.
    bool Load(const std::string& name, const std::string& programDir);
    void Unload();
    bool IsLoaded() const { return handle_ != nullptr; }
    // The file actually loaded (empty when the system's search found it by bare name).
    const std::string& Path() const { return path_; }
    // The library's file name without its folder, for messages.
    std::string DisplayName() const;

    // Takes the library out of use for the rest of the session after it crashed: this object
    // lets go of it without unloading it (its unload code could crash as well, and memory it
    // handed out may still be referenced), and every later Load of it fails.
    void Disable();
    // Whether the last Load failed because the library had been disabled.
    bool RefusedAsDisabled() const { return refusedAsDisabled_; }

    // The entry by its name as asked, then by its upper-case spelling; null when neither.
    void* Entry(const char* name) const;
    template <class Fn> Fn EntryAs(const char* name) const
    {
        return reinterpret_cast<Fn>(Entry(name));
    }

    // What the library's entry barrier caught since the last question (QV_ENTRY_FAULT_*,
    // entry_barrier.h), then forgotten; 0 for a library without the barrier.
    int TakeFault() const;

    // The loader's last error text: why the library could not be loaded (a damaged file is
    // named with what is wrong with it).
    static std::string Error();
    // Whether the last failed Load of this thread refused a damaged file (Error() says how).
    static bool LastLoadFoundDamage();

private:
    bool LoadFile(const std::string& name, const std::string& programDir);

    void* handle_ = nullptr;
    int (*takeFault_)() = nullptr;
    std::string path_;
    std::string name_;  // the name Load was given
    bool refusedAsDisabled_ = false;
};

}  // namespace qv
