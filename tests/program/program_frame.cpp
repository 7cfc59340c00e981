// Starting and closing the frame of a whole-program test.
#include "program_frame.h"

#include "edit_window.h"
#include "edit_window_factory.h"
#include "editor_commands.h"
#include "frame_window.h"
#include "program_wiring.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace qvp {

std::unique_ptr<qv::FrameWindow> StartProgram(const std::string& settingsPath)
{
    auto frame = std::make_unique<qv::FrameWindow>(QString::fromStdString(settingsPath),
                                                   QStringLiteral("Welcome"));
    // The parts are wired in before the frame is shown, so the first events it handles already
    // find them.
    qv::WireProgram(*frame);
    frame->resize(900, 640);
    frame->show();
    QApplication::processEvents();
    return frame;
}

void CloseProgram(std::unique_ptr<qv::FrameWindow>& frame)
{
    if (frame) {
        // Whatever is still open goes without questions.
        for (QMdiSubWindow* sub : frame->MdiArea()->subWindowList())
            if (qv::EditWindow* w = qv::EditWindowOf(sub))
                w->Doc().TakeSavedSnapshot();
        // The frame is destroyed even when close() is refused. The caller's pointer ends up null,
        // so a second call skips this block and only clears the hooks and runs the event loop once
        // more.
        frame->close();
        frame.reset();
    }
    qv::EditorCommands::Clear();
    QApplication::processEvents();
}

}  // namespace qvp
