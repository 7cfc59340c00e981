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

// Makes settingsPath the file the program keeps its settings in (a failed write to it is told
// once). For an installed program's own file (settingsPath in layout.settingsDir), the shipped
// quiravo.ini is layered under it (see LayerSettingsDefaults): the user's file is made on the
// first write and every key the user never set comes from the shipped file, also keys of a
// newer program than the file; when settings cannot be kept there (a missing or read-only
// home, a read-only file) the program runs on the shipped ones and says so once on standard
// error. Elsewhere (a build tree, a file chosen by /c or --settings) a missing file keeps
// meaning empty settings. Always true: nothing needs to be made at start.
bool ProvideSettingsFile(const RuntimeLayout& layout, const std::string& settingsPath);

}  // namespace qv
