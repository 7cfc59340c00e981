// Native file-path helpers: directory of a path, absolute cleaned paths, the current, program
// and user configuration directories. Paths are never case-converted.
#pragma once

#include <string>

namespace qv {

// The path up to and including its last '/'; empty when it has none.
std::string DirectoryOf(const std::string& path);

// Absolute and lexically cleaned ("." and ".." resolved, repeated '/' joined; symbolic links
// are not resolved). A relative path is taken from the current directory. An empty path stays
// empty. asDirectory ensures a final '/'; otherwise a trailing '/' is dropped (except for "/").
std::string FullPath(const std::string& path, bool asDirectory = false);

// Whether the name is an absolute path (starts with '/'); relative names need FullPath.
bool IsFullPath(const std::string& name);

// The working directory with a trailing '/' (empty when it cannot be determined).
std::string CurrentDirectory();

// $XDG_CONFIG_HOME/quiravo/ when that variable holds an absolute path, else
// $HOME/.config/quiravo/; always with a trailing '/'. Not created here.
std::string UserConfigDirectory();

// The directory of the running executable with a trailing '/' (empty when unknown).
std::string ProgramDirectory();

}  // namespace qv
