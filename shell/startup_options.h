// Reading the program's command line: where the settings file lives (program directory, user
// configuration directory or current directory) and which files to open with which flag.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qv {

// Whether a path names something on disk (a file or a directory, or only a file).
using PathTest = std::function<bool(const std::string&)>;

// An option word starts with "-" or "/" and has a second character. On this platform absolute
// paths also start with "/", so a "/" word that names an existing path is a path, not an option.
bool IsOptionWord(const std::string& word, const PathTest& exists);

enum class SettingsLocation { ProgramDir, UserConfig, CurrentDir };

struct SettingsChoice {
    SettingsLocation where = SettingsLocation::ProgramDir;
    std::string welcomeSuffix;  // "Network Start", "Current dir start" or empty
};

// The first option word whose second character is "n" (user configuration directory) or "c"
// (current directory) decides; only lower case counts and only the second character is tested.
SettingsChoice ChooseSettingsLocation(const std::vector<std::string>& words,
                                      const PathTest& exists);

// The directory of that choice, ending in "/".
std::string SettingsDirectory(SettingsLocation where, const std::string& programDir,
                              const std::string& userConfigDir, const std::string& currentDir);

// One file named on the command line and its import flag (2: all sequences, 0: let the user
// choose).
struct CommandLineFile {
    std::string path;
    int flag = 0;
    bool operator==(const CommandLineFile&) const = default;
};

// Every word that names an existing file, in order; an option word right after a file whose
// second character is "a" gives that file the all-sequences flag. Other words are skipped.
std::vector<CommandLineFile> CommandLineFiles(const std::vector<std::string>& words,
                                              const PathTest& isFile, const PathTest& exists);

// The status text shown while such a file is opened.
std::string CommandLineStatusText(const CommandLineFile& file);

}  // namespace qv
