// Command-line rules for the settings location and the files to open at start.
#include "startup_options.h"

namespace qv {

// Interprets the command line words as options or files. IsOptionWord is the shared test: a true
// result guarantees a second character, which is why the other functions may read index 1 after it
// without a length check. ChooseSettingsLocation and CommandLineFiles each scan the whole word
// list on their own, and SettingsDirectory turns the chosen location into a path.
bool IsOptionWord(const std::string& word, const PathTest& exists)
{
    if (word.size() < 2)
        return false;
    if (word[0] == '-')
        return true;
    return word[0] == '/' && !(exists && exists(word));
}

SettingsChoice ChooseSettingsLocation(const std::vector<std::string>& words, const PathTest& exists)
{
    // Unknown options are passed over and the first match wins: "-x -c -n" gives the current
    // directory.
    for (const std::string& word : words) {
        if (!IsOptionWord(word, exists))
            continue;
        if (word[1] == 'n')
            return {SettingsLocation::UserConfig, "Network Start"};
        if (word[1] == 'c')
            return {SettingsLocation::CurrentDir, "Current dir start"};
    }
    return {};
}

std::string SettingsDirectory(SettingsLocation where, const std::string& programDir,
                              const std::string& userConfigDir, const std::string& currentDir)
{
    std::string dir;
    switch (where) {
    case SettingsLocation::ProgramDir: dir = programDir; break;
    case SettingsLocation::UserConfig: dir = userConfigDir; break;
    case SettingsLocation::CurrentDir: dir = currentDir; break;
    }
    // The closing slash lets a file name be appended directly: "/home/u" becomes "/home/u/", while
    // "/opt/" stays as it is.
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    return dir;
}

std::vector<CommandLineFile> CommandLineFiles(const std::vector<std::string>& words,
                                              const PathTest& isFile, const PathTest& exists)
{
    std::vector<CommandLineFile> files;
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i].empty() || !isFile || !isFile(words[i]))
            continue;
        CommandLineFile file{words[i], 0};
        // The option applies only to the file just before it and is consumed with it: for existing
        // files x and y, "x -a y" gives x flag 2 and y flag 0.
        if (i + 1 < words.size() && IsOptionWord(words[i + 1], exists) && words[i + 1][1] == 'a') {
            file.flag = 2;
            ++i;
        }
        files.push_back(std::move(file));
    }
    return files;
}

std::string CommandLineStatusText(const CommandLineFile& file)
{
    std::string text = "Open file " + file.path + " from command line ";
    if (file.flag != 0)
        text += "(All)";
    return text;
}

}  // namespace qv
