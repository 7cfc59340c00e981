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
#include "editor_hooks.h"
#include "filter_entries.h"
#include "frame_services.h"
#include "hosting_commands.h"
#include "runtime_layout.h"

namespace qv {

HostEnv CurrentHostEnv(MessageSink* sink, const SettingsPathSource& settings)
{
    HostEnv env;
    FrameServices* frame = Frame();
    const RuntimeLayout layout = CurrentLayout();
    if (settings)
        env.settingsPath = settings();
    else if (frame)
        env.settingsPath = frame->SettingsPath().toLocal8Bit().toStdString();
    else
        env.settingsPath = layout.settingsDir + "quiravo.ini";
    env.programDir = layout.libraryDir;
    env.sink = sink;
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
} // namespace

void InstallHostingHooks(MessageSink* sink, SettingsPathSource settings)
{
    EditorHooks::Set(cmd::Add, [sink, settings](EditWindow& w) {
        const HostEnv env = CurrentHostEnv(sink, settings);
        return AddCommand(env, &w, w.Doc()) == 0 ? 1 : 0;
    });
    EditorHooks::Set(cmd::SaveAs, [sink, settings](EditWindow& w) {
        const HostEnv env = CurrentHostEnv(sink, settings);
        return SaveAsCommand(env, &w, w.Doc()) == 0 ? 1 : 0;
    });
    EditorHooks::Set(cmd::MultAlign, [sink, settings](EditWindow& w) {
        const HostEnv env = CurrentHostEnv(sink, settings);
        return MultAlign(env, w.Doc()) == 1 ? 1 : 0;
    });
    EditorHooks::Set(cmd::AddFuncs, [sink, settings](EditWindow& w) {
        if (!w.Doc().HasRows())
            return 0;
        const HostEnv env = CurrentHostEnv(sink, settings);
        return AddFuncsCommand(env, &w, w.Doc(), Area(), [] {
                   if (Frame())
                       Frame()->ShowHelp(36);
               }) == 1
                   ? 1
                   : 0;
    });
    EditorHooks::SetDropHook([sink, settings](EditWindow& w, const QString& path) {
        const HostEnv env = CurrentHostEnv(sink, settings);
        return AddFromFile(env, path.toLocal8Bit().toStdString(), w.Doc()) == 1 ? 1 : 0;
    });
    EditorHooks::SetKeyHook(
        [sink, settings](EditWindow& w, int key, Qt::KeyboardModifiers modifiers) {
            const HostEnv env = CurrentHostEnv(sink, settings);
            return AddFuncShortcutKey(env, &w, w.Doc(), key, modifiers, Area());
        });
    RebuildProgramShortcutTable(CurrentHostEnv(sink, settings).settingsPath);
}

namespace {
void Show(OpenResult& r)
{
    if (r.result != 1 || !r.doc)
        return;
    CreateEditWindow(std::move(r.doc), Area());
    if (Frame())
        Frame()->RebuildRecentFiles();
}
} // namespace

std::function<void()> MakeOpenCommandHook(MessageSink* sink, SettingsPathSource settings)
{
    return [sink, settings] {
        const HostEnv env = CurrentHostEnv(sink, settings);
        OpenResult r = OpenFileCommand(env, static_cast<QWidget*>(env.frame));
        Show(r);
    };
}

std::function<void(const QString&, int)> MakeOpenFileHook(MessageSink* sink,
                                                         SettingsPathSource settings)
{
    return [sink, settings](const QString& path, int flag) {
        const HostEnv env = CurrentHostEnv(sink, settings);
        OpenResult r = OpenDocument(env, path.toLocal8Bit().toStdString(),
                                    flag == OpenAll ? OpenAll : OpenAsk);
        Show(r);
    };
}

} // namespace qv
