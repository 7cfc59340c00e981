// The aligner's settings: which program runs, where it is and how long it may take, read
// from the [MultAlign] section of the settings file.
#pragma once

#include <optional>
#include <string>

namespace qvalign {

enum class AlignerProgram { ClustalOmega, Mafft, Muscle, Kalign };

struct AlignerSettings {
    AlignerProgram program = AlignerProgram::ClustalOmega;
    std::string programName = "clustalo";  // as written in the settings, for messages
    std::string programPath;               // empty: the program's usual name, found on PATH
    int timeoutSeconds = 3600;
};

// The settings file to read: $QUIRAVO_SETTINGS when set, else quiravo.ini in the directory
// this library was loaded from (the program directory).
std::string SettingsFilePath();

// One value of an INI file with case-insensitive section and key names; empty when the
// file, section or key is missing.
std::string ReadIniValue(const std::string& path, const std::string& section,
                         const std::string& key);

// What to do when the aligner program is missing: the programs that can serve, the Debian
// packages that bring them and the settings keys that choose one.
std::string MissingProgramAdvice();

// Reads [MultAlign] Program, ProgramPath and TimeoutSeconds from path. Returns the settings,
// or nothing with error set when Program names no known aligner.
std::optional<AlignerSettings> LoadAlignerSettings(const std::string& path, std::string& error);

}  // namespace qvalign
