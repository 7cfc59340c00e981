// Reading and writing settings files with the private-profile semantics: [sections] of
// key=value lines, case-insensitive names, comments and order kept, a missing file reads empty
// and the first write creates it. A null file means the user's profile (UserProfilePath()).
#pragma once

#include <string>
#include <vector>

#include "text_string.h"

namespace qv {

// With a key: its value (blanks around it removed), empty when the file, section or key is
// missing. With a null key: every key of the section, each followed by a NUL, so that
// c_str() walks them until an empty key (the list ends in two NULs). With a null section:
// the list of section names in the same form. Never fails.
TextString ReadSetting(const char* section, const char* key, const char* file);

// The keys of a section in file order, each once.
std::vector<std::string> ReadSettingKeys(const char* section, const char* file);
// The section names of a file in file order, each once.
std::vector<std::string> ReadSettingSections(const char* file);

// value and key given: writes key=value. Null value: removes the key. Null key: removes the
// whole section. Returns 1 on success, 0 when nothing could be written (unwritable file,
// missing section name, or a key or value that the file format cannot hold: a line break,
// or '=' / a leading '[' or ';' in a key). The file is replaced atomically (temporary file
// beside it with the old file's mode, owner and group, then rename); a missing directory is
// created. A file the user may not write is never written. When no temporary file can be made
// beside it, or its owner or group cannot be kept, a writable file is rewritten in place.
int WriteSetting(const char* value, const char* section, const char* key, const char* file);

// The file that stands in for the platform's own profile: UserConfigDirectory() + "profile.ini".
std::string UserProfilePath();

// Layers defaultsFile (the shipped settings) under userFile: reads of userFile fall back to
// defaultsFile for every key the user's file does not hold, and key and section lists hold
// both, the shipped entries the user's file lacks placed where the shipped file has them
// (before the next shipped entry the user's file holds). The user's file is not created until
// the first write to it. A shipped key removed through WriteSetting is recorded in the user's
// file under [RemovedDefaults] as "Section|Key=1" so that it stays removed; setting the key
// again drops the record. An empty defaultsFile ends the layering of userFile.
void LayerSettingsDefaults(const std::string& userFile, const std::string& defaultsFile);
// The same, and also for the plug-ins of this process and the programs it starts, through the
// environment variables QUIRAVO_LAYERED_SETTINGS (the user's file) and
// QUIRAVO_SHIPPED_SETTINGS (the shipped one). For the start of a program, before any thread.
void LayerSettingsDefaultsForChildren(const std::string& userFile, const std::string& defaultsFile);

// The settings file the running program keeps its settings in: the first write to it that
// fails is told once on standard error ("settings will not be kept").
void KeepSettingsIn(const std::string& file);

// Why settings written to file would not be kept (a read-only file, a folder that cannot be
// made or written); empty when they can be.
std::string SettingsKeepProblem(const std::string& file);

// Tells once per process, on standard error, that settings will not be kept, with the file and
// the reason. Later calls say nothing.
void NoteSettingsNotKept(const std::string& file, const std::string& reason);

}  // namespace qv
