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
// beside it, then rename); a missing directory is created.
int WriteSetting(const char* value, const char* section, const char* key, const char* file);

// The file that stands in for the platform's own profile: UserConfigDirectory() + "profile.ini".
std::string UserProfilePath();

}  // namespace qv
