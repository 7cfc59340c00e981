// The first start: with nothing to show, the frame opens the bundled sample instead of
// standing empty.
#pragma once

#include <QString>

#include <string>

namespace qv {

class FrameWindow;

// With [Startup] FirstStart=Sample, a frame that shows no window and has no recent files
// (nothing was ever opened with these settings) opens samples/globins.msf of dataDir with
// every sequence, without recording it as a recent file: so the sample comes back at each
// start until the user opens a file. Returns the file it opened, empty when it opened none
// (the settings say nothing, a window is open, files were opened before, or the sample is
// missing or unreadable).
QString OpenFirstStartSample(FrameWindow& frame, const std::string& dataDir);

}  // namespace qv
