// The host side of the additional-function modules: the [AddFunc] list built by scanning the
// program directory, descriptions, the shortcut table and running a module on a document.
// Module windows are made by the caller's ModuleWindowMaker (the GUI), never here.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "addfunc.h"
#include "alignment_doc.h"
#include "host_env.h"
#include "outcome.h"
#include "plugin_library.h"

namespace qv {

inline constexpr const char* AddFuncSection = "AddFunc";

// One module window's link to its module; the window owns it and frees it on destruction,
// which unloads the library.
struct AddFuncWndRecord {
    AddFuncWndProcFn wndProc = nullptr;
    PluginLibrary library;
    long instanceData = 0;
    HostEnv env;  // where a crash of the module is reported
};

// Creates the MDI child of a window module. Returns true when the window exists (it then
// owns the record); false hands the record back to be discarded.
class ModuleWindowMaker {
public:
    virtual ~ModuleWindowMaker() = default;
    virtual bool CreateModuleWindow(std::unique_ptr<AddFuncWndRecord>& record) = 0;
};

// Refresh: deletes [AddFunc], loads every "*.so" of the program directory in name order,
// records each module (key: short description; value: "file,menu name,shortcut") and
// returns the short descriptions in scan order. Libraries that do not load or are no
// modules are skipped silently, except a damaged file (message 7050 with the reason).
std::vector<std::string> ScanAddFuncModules(const HostEnv& env);

// The keys of [AddFunc] in file order.
std::vector<std::string> AddFuncKeys(const std::string& settingsPath);

// Field 1 of the value of key (the module's file name), empty when there is none.
std::string AddFuncModuleFile(const std::string& settingsPath, const std::string& key);

// The module's long description (loads and unloads it); empty when it does not load.
std::string AddFuncLongDescriptionOf(const HostEnv& env, const std::string& moduleFile);

// The shortcut texts of [AddFunc] in file order, ending at an entry that begins with "-".
class AddFuncShortcutTable {
public:
    // Reads the table again; absent when the section has no keys.
    void Rebuild(const std::string& settingsPath);
    bool Present() const { return present_; }
    // The index of the first entry that matches: every modifier held exactly when its word
    // occurs, and the last character upper-cased equals the key upper-cased. -1 when none
    // does.
    int Match(bool alt, bool shift, bool ctrl, int key) const;

private:
    bool present_ = false;
    std::vector<std::string> entries_;
};

// Runs the module file on doc: undo snapshot, the record, load, level 1 (with copy-back)
// or level 2 (window through maker). Done when the module changed the document or opened its
// window, Cancelled when nothing changed, Failed after a message (7050, 7051).
Outcome RunAddFunc(const HostEnv& env, AlignmentDoc& doc, QvWindow editWindow,
                   const std::string& moduleFile, ModuleWindowMaker* maker);

// The shortcut path: matches key against table and runs the module of the matching
// [AddFunc] key. Returns true when a module was started.
bool RunAddFuncShortcut(const HostEnv& env, const AddFuncShortcutTable& table, AlignmentDoc& doc,
                        QvWindow editWindow, bool alt, bool shift, bool ctrl, int key,
                        ModuleWindowMaker* maker);

}  // namespace qv
