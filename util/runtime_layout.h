// Where the running program finds its plug-ins, help pages and default settings: beside the
// executable in a build tree, or in lib/quiravo/ and share/quiravo/ of an installed prefix.
#pragma once

#include <string>

namespace qv {

struct RuntimeLayout {
    bool installed = false;
    std::string programDir;  // the executable's directory
    std::string libraryDir;  // plug-ins and companions: looked up here first
    std::string dataDir;     // help/, samples/ and the shipped quiravo.ini
    // Where quiravo.ini lives when no option chooses: the program directory of a build tree,
    // the user's configuration directory of an installed program (it may not write beside
    // itself).
    std::string settingsDir;
};

// The layout around programDir (an executable's directory, with or without a final '/'): an
// installed prefix when programDir is PREFIX/bin/ and PREFIX holds lib/quiravo/ and
// share/quiravo/quiravo.ini; otherwise everything is in programDir. Every directory ends in '/'.
RuntimeLayout LayoutAround(const std::string& programDir, const std::string& userConfigDir);

// The layout of the running executable (ProgramDirectory() and UserConfigDirectory()).
RuntimeLayout CurrentLayout();

// An installed program's first start: when settingsPath is the file in layout.settingsDir and
// missing, copies the shipped quiravo.ini there, creating the directory. Elsewhere (a build
// tree, a file chosen by /c or --settings) a missing file keeps meaning empty settings. False
// only when the copy was needed and failed.
bool ProvideSettingsFile(const RuntimeLayout& layout, const std::string& settingsPath);

}  // namespace qv
