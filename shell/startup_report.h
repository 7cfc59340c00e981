// The start-up report for scripts, tests and the start-up benchmark: with QV_STARTUP_PROBE
// set, the program prints on standard output what it decided at start-up, the files later
// starts hand over and the moment its frame is first shown; "exit" ends the run right then.
#pragma once

#include "startup_options.h"

#include <QString>

#include <string>
#include <vector>

namespace qv {

// Whether QV_STARTUP_PROBE is set (to anything, "exit" included).
bool StartupReportWanted();

// "settings PATH", "help DIRhelp", "welcome TEXT", one "open FLAG PATH" per file and
// "splash 0|1".
void ReportStartupChoices(const std::string& settingsPath, const std::string& dataDir,
                          const QString& welcome, const std::vector<CommandLineFile>& files,
                          bool splash);
// One "handed FLAG PATH" per file a later start handed over.
void ReportHandedFiles(const std::vector<CommandLineFile>& files);
// "frame-shown MILLISECONDS"; with QV_STARTUP_PROBE=exit the event loop ends as soon as it runs.
void ReportFrameShown();

}  // namespace qv
