// The small window shown while the aligner runs, with a Cancel button; nothing is shown
// when no GUI application is running.
#pragma once

#include <memory>
#include <string>

class QProgressDialog;
class QWidget;

namespace qvalign {

class AlignProgress {
public:
    AlignProgress(const std::string& programName, int rowCount);
    ~AlignProgress();
    AlignProgress(const AlignProgress&) = delete;
    AlignProgress& operator=(const AlignProgress&) = delete;

    // True once the user pressed Cancel or closed the window.
    bool CancelRequested() const;
    // Lets the GUI run briefly, then sleeps a little; the pause grows from 1 ms to 20 ms so
    // that quick runs return at once and long ones cost no processor time.
    void Idle();
    // Removes the window (before a message box is shown, for instance).
    void Close();

private:
    std::unique_ptr<QProgressDialog> dialog_;
    int pauseMs_ = 1;
};

// The window to own message boxes: the application's active window, or none.
QWidget* MessageOwner();

}  // namespace qvalign
