// The hosting commands behind the editor's and the frame's hooks.
#include "hosting_wiring.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QStatusBar>
#include <QToolBar>

#include "add_path.h"
#include "align_path.h"
#include "command_ids.h"
#include "edit_window.h"
#include "edit_window_factory.h"
#include "editor_commands.h"
#include "filter_entries.h"
#include "frame_services.h"
#include "hosting_commands.h"
#include "letters.h"
#include "open_path.h"
#include "runtime_layout.h"

#include <new>

namespace qv {

// Connects the editor's and the frame's hooks to the hosting commands. Each hook builds a new
// HostEnv when it runs, so it works with the settings path and the frame of that moment, then
// turns the command's outcome into the 1 or 0, or the bool, that its caller expects. Open, add and
// save run inside UnlessOutOfMemory, which turns a failed allocation into a message and a failure
// value. Documents that were read get an edit window in the frame's MDI area, while module runs
// are followed by a full refresh of the window they started from.
HostEnv CurrentHostEnv(MessageSink* sink, const SettingsPathSource& settings)
{
    HostEnv env;
    FrameServices* frame = Frame();
    const RuntimeLayout layout = CurrentLayout();
    // The caller's source comes first, then the frame, then the layout's folder. That folder is
    // joined to the file name as it stands, so it has to end in a separator.
    if (settings)
        env.settingsPath = settings();
    else if (frame)
        env.settingsPath = frame->SettingsPath().toLocal8Bit().toStdString();
    else
        env.settingsPath = layout.settingsDir + "quiravo.ini";
    env.programDir = layout.libraryDir;
    env.sink = sink;
    // Without a frame or its MDI area the window members keep their defaults. The bars are looked
    // up from the top-level window, and findChild gives null where there is none.
    if (QMdiArea* area = frame ? frame->MdiArea() : nullptr) {
        env.client = area;
        QWidget* top = area->window();
        env.frame = top;
        env.toolbar = top->findChild<QToolBar*>();
        env.statusBar = top->findChild<QStatusBar*>();
    }
    return env;
}

namespace {
QMdiArea* Area()
{
    return Frame() ? Frame()->MdiArea() : nullptr;
}

// Memory running out on the open, add and save paths ends that command with a message; every
// document on screen stays as it was (one being read is dropped, a save leaves the document
// unsaved). run returns the command's result, failed is returned instead.
template <class Run> int UnlessOutOfMemory(MessageSink* sink, int failed, Run&& run)
{
    // Just bad_alloc is caught; other exceptions pass on to the caller.
    try {
        return run();
    } catch (const std::bad_alloc&) {
        if (sink)
            sink->Message(MessageKind::Error, 0, 0, DlgOk, "No Free memory");
        return failed;
    }
}

// After a module ran: its rows may differ anywhere, and the cursor it handed back is shown.
void ShowModuleResult(EditWindow& w)
{
    // Comes before the scrolling, which needs ranges that already fit the new rows.
    w.MaxLengthChanged();  // scroll ranges, layout and status line follow the new rows and cursor
    w.RepaintAll();
    w.ScrollCursorIntoView();
}
// Save and Save As: the window's status line then says what was saved where.
using SaveCommandFn = Outcome (*)(const HostEnv&, QWidget*, AlignmentDoc&, QString*);
EditorCommandHook SaveHandler(MessageSink* sink, SettingsPathSource settings, SaveCommandFn save)
{
    // The outer handler outlives this call and so copies what it uses; the inner one runs at once
    // and can take references.
    return [sink, settings, save](EditWindow& w) {
        return UnlessOutOfMemory(sink, 0, [&] {
            const HostEnv env = CurrentHostEnv(sink, settings);
            QString saved;
            // Cancelled and failed saves both give 0 and leave the status note as it was.
            if (save(env, &w, w.Doc(), &saved) != OutcomeDone)
                return 0;
            w.SetStatusNote(saved);
            return 1;
        });
    };
}
}  // namespace

void InstallHostingHooks(MessageSink* sink, SettingsPathSource settings)
{
    // Stored handlers keep their own copies of sink and settings. The sink is a plain pointer, so
    // its object has to live as long as the hooks.
    EditorCommands::SetHandler(cmd::Add, [sink, settings](EditWindow& w) {
        return UnlessOutOfMemory(sink, 0, [&] {
            const HostEnv env = CurrentHostEnv(sink, settings);
            return AddCommand(env, &w, w.Doc()) == OutcomeDone ? 1 : 0;
        });
    });
    EditorCommands::SetHandler(cmd::SaveAs, SaveHandler(sink, settings, SaveAsCommand));
    EditorCommands::SetHandler(cmd::Save, SaveHandler(sink, settings, SaveCommand));
    EditorCommands::SetHandler(cmd::MultAlign, [sink, settings](EditWindow& w) {
        const HostEnv env = CurrentHostEnv(sink, settings);
        return MultAlign(env, w.Doc()) == OutcomeDone ? 1 : 0;
    });
    EditorCommands::SetHandler(cmd::RealignSelection, [sink, settings](EditWindow& w) {
        const HostEnv env = CurrentHostEnv(sink, settings);
        return RealignSelection(env, w.Doc()) == OutcomeDone ? 1 : 0;
    });
    EditorCommands::SetHandler(cmd::AddFuncs, [sink, settings](EditWindow& w) {
        // An empty document gives a module nothing to work on, so the dialog isn't shown.
        if (!w.Doc().HasRows())
            return 0;
        const HostEnv env = CurrentHostEnv(sink, settings);
        // The frame is looked up when help is asked for, not when the hook is installed, so it may
        // be created later.
        const Outcome result = AddFuncsCommand(env, &w, w.Doc(), Area(), [] {
            if (Frame())
                Frame()->ShowHelp(36);
        });
        // Done whatever the outcome, so the window is also redrawn after a cancelled dialog or a
        // failed module.
        ShowModuleResult(w);
        return result == OutcomeDone ? 1 : 0;
    });
    // A dropped file is added to this window's document, as with the Add command but without its
    // dialog and its test for filters.
    EditorCommands::SetDropHandler([sink, settings](EditWindow& w, const QString& path) {
        return UnlessOutOfMemory(sink, 0, [&] {
            const HostEnv env = CurrentHostEnv(sink, settings);
            return AddFromFile(env, path.toLocal8Bit().toStdString(), w.Doc()) == OutcomeDone ? 1
                                                                                              : 0;
        });
    });
    EditorCommands::SetKeyHandler(
        [sink, settings](EditWindow& w, int key, Qt::KeyboardModifiers modifiers) {
            // Most keys are no shortcut: the environment is built only for those that are.
            if (!IsAddFuncShortcutKey(w.Doc(), key, modifiers))
                return false;
            const HostEnv env = CurrentHostEnv(sink, settings);
            // A matching key whose module did not start is reported as unhandled, and the window
            // isn't refreshed.
            if (!AddFuncShortcutKey(env, &w, w.Doc(), key, modifiers, Area()))
                return false;
            ShowModuleResult(w);
            return true;
        });
    // Fills the table once at installation, so the shortcuts work before any dialog has been
    // opened.
    RebuildProgramShortcutTable(CurrentHostEnv(sink, settings).settingsPath);
}

namespace {
void Show(OpenResult& r)
{
    // A cancelled or failed open ends here quietly, since its messages belong to the command that
    // ran.
    if (r.result != OutcomeDone || !r.doc)
        return;
    // The window takes over the document, so r.doc is empty afterwards.
    CreateEditWindow(std::move(r.doc), Area());
    if (Frame())
        Frame()->RebuildRecentFiles();
}
}  // namespace

std::function<void()> MakeOpenCommandHook(MessageSink* sink, SettingsPathSource settings)
{
    return [sink, settings] {
        UnlessOutOfMemory(sink, 0, [&] {
            const HostEnv env = CurrentHostEnv(sink, settings);
            OpenResult r = OpenFileCommand(env, static_cast<QWidget*>(env.frame));
            Show(r);
            // The value merely suits UnlessOutOfMemory, which returns an int; the hook drops it.
            return 0;
        });
    };
}

std::function<void(const QString&, int)> MakeOpenFileHook(MessageSink* sink,
                                                          SettingsPathSource settings)
{
    return [sink, settings](const QString& path, int flag) {
        UnlessOutOfMemory(sink, 0, [&] {
            const HostEnv env = CurrentHostEnv(sink, settings);
            // Any flag other than OpenAll is treated as OpenAsk.
            OpenResult r = OpenDocument(env, path.toLocal8Bit().toStdString(),
                                        flag == OpenAll ? OpenAll : OpenAsk);
            Show(r);
            return 0;
        });
    };
}

bool OpenUnrecorded(MessageSink* sink, const std::string& path)
{
    // Works without the open dialog and without rebuilding the recent files list. Missing filters,
    // a failed import, a window that wasn't created and exhausted memory all end as 0, which the
    // comparison at the end turns into false.
    return UnlessOutOfMemory(sink, 0, [&] {
               const HostEnv env = CurrentHostEnv(sink);
               if (FilterKeys(env.settingsPath, OpenSection).empty())
                   return 0;
               auto seqs = std::make_shared<ImportedSeqs>();
               // Reads all sequences without asking, up to MaxSeqCount; the document is built only
               // if the import returns 1.
               if (ImportViaFilters(env, path, OpenAll, MaxSeqCount, OpenMessages, *seqs) != 1)
                   return 0;
               return CreateEditWindow(DocumentOf(std::move(seqs), path, env.settingsPath), Area())
                          ? 1
                          : 0;
           }) == 1;
}

}  // namespace qv
