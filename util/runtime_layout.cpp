// Build-tree and installed layouts, found from the executable's own location.
#include "runtime_layout.h"

#include "paths.h"
#include "settings.h"

#include <filesystem>
#include <system_error>

namespace qv {

namespace fs = std::filesystem;

namespace {

// Decides from the executable's directory whether the program runs installed or from a build tree,
// then ties the settings file to that layout. LayoutAround only inspects the disk, while
// ProvideSettingsFile takes its result and changes the state held by the settings code.
std::string WithSlash(std::string dir)
{
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    return dir;
}

bool IsDirectory(const std::string& path)
{
    // With an error code the query does not throw; a failed lookup counts as no.
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool IsRegularFile(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace

RuntimeLayout LayoutAround(const std::string& programDir, const std::string& userConfigDir)
{
    RuntimeLayout layout;
    layout.programDir = WithSlash(programDir);
    const std::string prefix = FullPath(layout.programDir + "..", true);
    // For "/usr/bin/" the prefix is "/usr/" and both sides agree; for "/opt/x/" it is "/opt/", and
    // "/opt/bin/" differs.
    const bool inBin = FullPath(prefix + "bin", true) == FullPath(layout.programDir, true);
    if (inBin && IsDirectory(prefix + "lib/quiravo") &&
        IsRegularFile(prefix + "share/quiravo/quiravo.ini")) {
        layout.installed = true;
        layout.libraryDir = prefix + "lib/quiravo/";
        layout.dataDir = prefix + "share/quiravo/";
        layout.settingsDir = WithSlash(userConfigDir);
    } else {
        layout.libraryDir = layout.dataDir = layout.settingsDir = layout.programDir;
    }
    return layout;
}

RuntimeLayout CurrentLayout()
{
    return LayoutAround(ProgramDirectory(), UserConfigDirectory());
}

bool ProvideSettingsFile(const RuntimeLayout& layout, const std::string& settingsPath)
{
    KeepSettingsIn(settingsPath);
    // Both sides are cleaned so that different spellings of one directory match.
    if (!layout.installed ||
        FullPath(DirectoryOf(settingsPath), true) != FullPath(layout.settingsDir, true))
        return true;
    LayerSettingsDefaultsForChildren(settingsPath, layout.dataDir + "quiravo.ini");
    // Checking now reports an unwritable place at start instead of at the first failed write.
    const std::string problem = SettingsKeepProblem(settingsPath);
    if (!problem.empty())
        NoteSettingsNotKept(settingsPath, problem);
    return true;
}

}  // namespace qv
