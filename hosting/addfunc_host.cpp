// Additional-function hosting: scan, descriptions, shortcuts, the run with its record and
// copy-back.
#include "addfunc_host.h"

#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "plugin_guard.h"
#include "settings.h"

namespace qv {

namespace {

std::string Copy(const char* text)
{
    return text ? std::string(text) : std::string();
}

std::string Field(const std::string& value, int n)
{
    TextString t(value.c_str());
    t.Field(n, ',');
    return t.c_str();
}

// The lists of AddFuncParams, allocated with malloc as the contract says, freed at the end
// of the run whatever the module stored in them.
class ParamLists {
public:
    ~ParamLists()
    {
        for (int i = 0; i < n_; ++i) {
            if (texts_)
                std::free(texts_[i]);
            if (names_)
                std::free(names_[i]);
        }
        std::free(texts_);
        std::free(names_);
        std::free(marks_);
    }

    // After the module crashed its blocks may be freed or moved already: leave them be.
    void Abandon()
    {
        n_ = 0;
        handed_.clear();
        texts_ = names_ = nullptr;
        marks_ = nullptr;
    }

    bool Build(const AlignmentDoc& doc)
    {
        n_ = doc.nSeqCount();
        // The terminator and one spare element after the rows.
        texts_ = static_cast<char**>(std::calloc(n_ + 2, sizeof(char*)));
        names_ = static_cast<char**>(std::calloc(n_ + 2, sizeof(char*)));
        marks_ = static_cast<int*>(std::calloc(n_ + 2, sizeof(int)));
        if (!texts_ || !names_ || !marks_)
            return false;
        for (int i = 0; i < n_; ++i) {
            const SeqEntry& e = doc.Entry(i);
            texts_[i] = Dup(e.sLetters.str());
            names_[i] = Dup(e.sName.str());
            if (!texts_[i] || !names_[i])
                return false;
            marks_[i] = e.bMarked;
        }
        marks_[n_] = -1;
        handed_.assign(texts_, texts_ + n_);
        return true;
    }

    // Where each row the module handed back came from, when it moved rows: the blocks it
    // rearranged are recognised by address. Empty when nothing moved, or when the addresses
    // do not make a clean permutation (a module that replaced blocks keeps the rows in place).
    std::vector<int> MovedRows() const
    {
        std::vector<std::pair<const char*, int>> by;
        by.reserve(handed_.size());
        for (int i = 0; i < n_; ++i)
            by.emplace_back(handed_[i], i);
        std::sort(by.begin(), by.end());
        std::vector<int> from(n_, -1);
        std::vector<bool> taken(n_, false);
        bool moved = false;
        for (int i = 0; i < n_; ++i) {
            const auto it =
                std::lower_bound(by.begin(), by.end(), std::pair<const char*, int>(texts_[i], -1));
            if (it == by.end() || it->first != texts_[i] || taken[it->second])
                return {};
            from[i] = it->second;
            taken[it->second] = true;
            moved = moved || from[i] != i;
        }
        return moved ? from : std::vector<int>{};
    }

    int n_ = 0;
    std::vector<const char*> handed_;  // the text blocks as handed to the module
    char** texts_ = nullptr;
    char** names_ = nullptr;
    int* marks_ = nullptr;

private:
    static char* Dup(const std::string& s)
    {
        // Three spare bytes after the text, zero-filled.
        char* p = static_cast<char*>(std::calloc(s.size() + 3, 1));
        if (p)
            std::memcpy(p, s.data(), s.size());
        return p;
    }
};

void FillRecord(const HostEnv& env, const AlignmentDoc& doc, QvWindow editWindow, ParamLists& lists,
                AddFuncParams& p)
{
    std::memset(&p, 0, sizeof p);
    p.hwndEdit = editWindow;
    p.hwndClient = env.client;
    p.hwndFrame = env.frame;
    p.hwndToolbar = env.toolbar;
    p.hwndStatusBar = env.statusBar;
    p.seqTexts = lists.texts_;
    p.seqNames = lists.names_;
    p.seqMarks = lists.marks_;
    p.cursorPos = doc.nCurPos();
    p.cursorSeq = doc.nCurSeq();
    p.reserved = 0;
    if (doc.nSelStartPos() == -1) {
        p.blockFirstPos = p.blockFirstSeq = p.blockEndPos = p.blockLastSeq = -1;
    } else {
        p.blockFirstPos = std::min(doc.nSelStartPos(), doc.nSelEndPos());
        p.blockEndPos = std::max(doc.nSelStartPos(), doc.nSelEndPos());
        p.blockFirstSeq = std::min(doc.nSelStartSeq(), doc.nSelEndSeq());
        p.blockLastSeq = std::max(doc.nSelStartSeq(), doc.nSelEndSeq());
    }
}

// Copies rows, marks, block and cursor back after a positive AddFuncStart. Values out of the
// document's range are brought into it, so a careless module cannot leave the editor with a
// cursor or selection outside its rows.
void CopyBack(AlignmentDoc& doc, const ParamLists& lists, const AddFuncParams& p)
{
    const int n = lists.n_;
    // Rows the module moved go with their marks, numbers and origins; then the texts are
    // copied place by place.
    doc.ReorderRows(lists.MovedRows());
    for (int i = 0; i < n; ++i) {
        if (!lists.texts_[i] && !lists.names_[i])
            break;
        doc.SetLetters(i, lists.texts_[i] ? lists.texts_[i] : "");
        doc.SetName(i, lists.names_[i] ? lists.names_[i] : "");
        doc.SetMarked(i, lists.marks_[i] != 0);
    }
    doc.EndEdit(AlignmentDoc::EndGaps::Keep);
    if (p.blockFirstPos < 0 || p.blockFirstSeq < 0 || p.blockEndPos < 0 || p.blockLastSeq < 0 ||
        n == 0) {
        doc.ClearSelection();
    } else {
        const int maxLen = doc.nMaxLength();
        doc.SetSelection(std::min(p.blockFirstPos, maxLen), p.blockFirstSeq,
                         std::min(p.blockEndPos, maxLen), p.blockLastSeq);
    }
    if (n > 0) {
        const int seq = std::clamp(p.cursorSeq, 0, n - 1);
        doc.SetCursor(std::clamp(p.cursorPos, 0, doc.Entry(seq).sLetters.size()), seq);
    }
    // The module may have moved rows or changed marks across the group's edge.
    doc.RegroupRows();
}

}  // namespace

std::vector<std::string> AddFuncKeys(const std::string& settingsPath)
{
    return ReadSettingKeys(AddFuncSection, settingsPath.c_str());
}

std::string AddFuncModuleFile(const std::string& settingsPath, const std::string& key)
{
    if (key.empty())
        return {};
    return Field(ReadSetting(AddFuncSection, key.c_str(), settingsPath.c_str()).c_str(), 1);
}

std::vector<std::string> ScanAddFuncModules(const HostEnv& env)
{
    WriteSetting(nullptr, AddFuncSection, nullptr, env.settingsPath.c_str());
    std::vector<std::string> files;
    if (DIR* d = ::opendir(env.programDir.empty() ? "." : env.programDir.c_str())) {
        while (dirent* de = ::readdir(d)) {
            const std::string name = de->d_name;
            if (name.size() > 3 && name.compare(name.size() - 3, 3, ".so") == 0)
                files.push_back(name);
        }
        ::closedir(d);
    }
    // The directory's own order differs between file systems; name order is reproducible.
    std::sort(files.begin(), files.end());

    const GuardScope guard;
    std::vector<std::string> list;
    for (const std::string& file : files) {
        PluginLibrary lib;
        if (!lib.Load(file, env.programDir)) {
            // Another kind of library is passed over; a damaged file is worth a word.
            if (PluginLibrary::LastLoadFoundDamage())
                env.Warn(MsgAddFuncLoad, PluginLibrary::Error());
            continue;
        }
        auto shortDesc = lib.EntryAs<AddFuncShortDescriptionFn>(QV_ADDFUNC_SHORT_DESCRIPTION);
        if (!shortDesc)
            continue;
        // The texts stay in the module's storage until it is unloaded; they are copied then.
        const char* menuText = nullptr;
        const char* shortcutText = nullptr;
        const char* descText = nullptr;
        auto menuFn = lib.EntryAs<AddFuncMenuNameFn>(QV_ADDFUNC_MENU_NAME);
        auto shortcutFn = lib.EntryAs<AddFuncShortCutKeyFn>(QV_ADDFUNC_SHORTCUT_KEY);
        if (!CallPlugin(env, lib, [&] {
                if (menuFn)
                    menuText = menuFn();
                if (shortcutFn)
                    shortcutText = shortcutFn();
                descText = shortDesc();
            }))
            continue;  // reported; the module is left out of the list
        const std::string menu = Copy(menuText);
        const std::string shortcut = Copy(shortcutText);
        const std::string desc = Copy(descText);
        list.push_back(desc);
        const std::string value = file + "," + menu + "," + shortcut;
        WriteSetting(value.c_str(), AddFuncSection, desc.c_str(), env.settingsPath.c_str());
    }
    return list;
}

std::string AddFuncLongDescriptionOf(const HostEnv& env, const std::string& moduleFile)
{
    PluginLibrary lib;
    if (moduleFile.empty() || !lib.Load(moduleFile, env.programDir))
        return {};
    const char* text = nullptr;
    if (auto f = lib.EntryAs<AddFuncLongDescriptionFn>(QV_ADDFUNC_LONG_DESCRIPTION))
        if (!CallPlugin(env, lib, [&] { text = f(); }))
            return {};
    return Copy(text);
}

void AddFuncShortcutTable::Rebuild(const std::string& settingsPath)
{
    entries_.clear();
    const auto keys = AddFuncKeys(settingsPath);
    present_ = !keys.empty();
    for (const auto& k : keys)
        entries_.push_back(
            Field(ReadSetting(AddFuncSection, k.c_str(), settingsPath.c_str()).c_str(), 3));
}

int AddFuncShortcutTable::Match(bool alt, bool shift, bool ctrl, int key) const
{
    if (!present_)
        return -1;
    const char want = static_cast<char>(std::toupper(key & 0xff));
    if (key <= 0 || key > 0xff)
        return -1;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const std::string& e = entries_[i];
        if (e.empty())
            continue;
        if (e[0] == '-')
            break;
        const bool hasAlt = e.find("Alt") != std::string::npos;
        const bool hasShift = e.find("Shift") != std::string::npos;
        const bool hasCtrl = e.find("Ctrl") != std::string::npos;
        // "Alt+t" means the T key as "Alt+T" does: keys arrive upper-cased.
        const char last = static_cast<char>(std::toupper(static_cast<unsigned char>(e.back())));
        if (hasAlt == alt && hasShift == shift && hasCtrl == ctrl && last == want)
            return static_cast<int>(i);
    }
    return -1;
}

Outcome RunAddFunc(const HostEnv& env, AlignmentDoc& doc, QvWindow editWindow,
                   const std::string& moduleFile, ModuleWindowMaker* maker)
{
    doc.TakeUndoSnapshot();
    ParamLists lists;
    if (!lists.Build(doc))
        return OutcomeCancelled;
    AddFuncParams params;
    FillRecord(env, doc, editWindow, lists, params);

    PluginLibrary lib;
    if (moduleFile.empty() || !lib.Load(moduleFile, env.programDir)) {
        env.Warn(MsgAddFuncLoad);
        return OutcomeFailed;
    }
    auto level = lib.EntryAs<AddFuncComplexityLevelFn>(QV_ADDFUNC_COMPLEXITY_LEVEL);
    int lv = 0;
    if (level && !CallPlugin(env, lib, [&] { lv = level(); }))
        return OutcomeFailed;
    if (lv < 1) {
        env.Warn(MsgAddFuncInvalid);
        return OutcomeFailed;
    }
    if (lv == 1) {
        auto start = lib.EntryAs<AddFuncStartFn>(QV_ADDFUNC_START);
        if (!start) {
            env.Warn(MsgAddFuncInvalid);
            return OutcomeFailed;
        }
        // A module that crashes gets no say over the document: nothing is copied back.
        int r = -1;
        if (!CallPlugin(env, lib, [&] { r = start(&params); })) {
            lists.Abandon();
            return OutcomeFailed;
        }
        if (r < 0) {
            env.Warn(MsgAddFuncInvalid);
            return OutcomeFailed;
        }
        if (r == 0)
            return OutcomeCancelled;
        CopyBack(doc, lists, params);
        return OutcomeDone;
    }
    if (lv > 2)
        return OutcomeCancelled;

    auto wndStart = lib.EntryAs<AddFuncWndStartFn>(QV_ADDFUNC_WND_START);
    if (!wndStart) {
        env.Warn(MsgAddFuncInvalid);
        return OutcomeFailed;
    }
    long instance = 0;
    if (!CallPlugin(env, lib, [&] { instance = wndStart(&params); })) {
        lists.Abandon();
        return OutcomeFailed;
    }
    if (instance == 0) {
        env.Warn(MsgAddFuncInvalid);
        return OutcomeFailed;
    }
    if (instance == QV_ADDFUNC_DECLINED)
        return OutcomeCancelled;
    auto record = std::make_unique<AddFuncWndRecord>();
    record->instanceData = instance;
    record->env = env;
    record->wndProc = lib.EntryAs<AddFuncWndProcFn>(QV_ADDFUNC_WND_PROC);
    if (!record->wndProc) {
        env.Warn(MsgAddFuncInvalid);
        return OutcomeFailed;
    }
    record->library = std::move(lib);
    if (maker && maker->CreateModuleWindow(record))
        return OutcomeDone;
    return OutcomeCancelled;  // no window: the record and with it the library go now
}

bool RunAddFuncShortcut(const HostEnv& env, const AddFuncShortcutTable& table, AlignmentDoc& doc,
                        QvWindow editWindow, bool alt, bool shift, bool ctrl, int key,
                        ModuleWindowMaker* maker)
{
    const int i = table.Match(alt, shift, ctrl, key);
    if (i < 0)
        return false;
    const auto keys = AddFuncKeys(env.settingsPath);
    const std::string file =
        i < static_cast<int>(keys.size()) ? AddFuncModuleFile(env.settingsPath, keys[i]) : "";
    RunAddFunc(env, doc, editWindow, file, maker);
    return true;
}

}  // namespace qv
