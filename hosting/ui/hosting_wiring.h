// Connects the hosting commands to the editor window's command handlers (Add, Save As, Mult Align,
// Add.Funcs, dropped files, shortcut keys) and gives the frame its open hooks, which put each
// opened document on screen in a new editor window.
#pragma once

#include <QString>

#include <functional>
#include <string>

#include "host_env.h"

namespace qv {

// Where the settings file is; by default the frame's, or quiravo.ini beside the program.
using SettingsPathSource = std::function<std::string()>;

// The environment of a hosting call made now: settings, program directory, sink and the
// frame's windows (when there is a frame).
HostEnv CurrentHostEnv(MessageSink* sink, const SettingsPathSource& settings = {});

// Fills in the editor's command handlers of Add, Save As, Mult Align and Add.Funcs, the drop
// handler and the key handler, and builds the shortcut table. sink receives the hosting messages (the shell's GUI sink).
void InstallHostingHooks(MessageSink* sink, SettingsPathSource settings = {});

// For FrameWindow::SetOpenCommandHook (File Open) and SetOpenFileHook (command line, recent
// files, dropped files): open, then show the document and refresh the recent-files menus.
std::function<void()> MakeOpenCommandHook(MessageSink* sink, SettingsPathSource settings = {});
std::function<void(const QString& path, int flag)>
MakeOpenFileHook(MessageSink* sink, SettingsPathSource settings = {});

// Opens a file the program shows of its own accord (the bundled sample at the first start):
// every sequence in a new editor window, the messages to sink, and not recorded among the
// recent files, since the user did not choose it. True when a window opened.
bool OpenUnrecorded(MessageSink* sink, const std::string& path);

}  // namespace qv
