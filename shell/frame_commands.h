// The frame window's command table: the commands the frame carries out itself, and when.
#pragma once

namespace qv {

class FrameWindow;

// Who sees a frame command first.
enum class FrameScope {
    Frame,        // the frame; a child that receives every command takes it instead
    BeforeChild,  // the frame, whatever the active child (the recent files)
    AfterChild,   // the active child first, then the frame (the window list)
};

// One row: a command, or a numbered family of count ids from id on (the recent files, the
// window list). The handler gets the index of the id within its family (0 for a single id).
struct FrameCommand {
    int id;
    int count;
    FrameScope scope;
    void (FrameWindow::*run)(int index);
};

}  // namespace qv
