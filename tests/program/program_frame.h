// The frame of a whole-program test: started on a settings file and wired as the program wires
// it, and closed again without questions about unsaved changes.
#pragma once

#include <memory>
#include <string>

namespace qv {
class FrameWindow;
}

namespace qvp {

// A shown 900 x 640 frame over the settings file, with every part wired in.
std::unique_ptr<qv::FrameWindow> StartProgram(const std::string& settingsPath);
// Closes the frame (when there is one) and whatever it holds, and clears the editor hooks.
void CloseProgram(std::unique_ptr<qv::FrameWindow>& frame);

}  // namespace qvp
