// The frame's first size on a screen smaller than its usual 900 x 640, as at a scale factor
// of 2 (the tests run at 1 and at 2): the whole frame, status bar and scroll bars included,
// stays on the screen.
#include "frame_window.h"
#include "test_support.h"

#include <QApplication>
#include <QMdiArea>
#include <QScreen>
#include <QStatusBar>
#include <gtest/gtest.h>

namespace {

TEST(FrameFirstSize, FitsTheAvailableScreen)
{
    qvtest::App();
    qvtest::SettingsDir settings;
    qv::FrameWindow frame(settings.Path(), QStringLiteral("Welcome"));
    frame.show();
    QApplication::processEvents();
    const QRect avail = frame.screen()->availableGeometry();
    SCOPED_TRACE("available " + std::to_string(avail.width()) + " x " +
                 std::to_string(avail.height()));
    const QRect outer = frame.frameGeometry();
    EXPECT_LE(outer.width(), avail.width());
    EXPECT_LE(outer.height(), avail.height());
    // Still most of the screen, or the usual size where the screen holds it.
    EXPECT_GE(frame.width(), std::min(900, avail.width() * 3 / 4));
    EXPECT_GE(frame.height(), std::min(640, avail.height() * 3 / 4));
    // The status bar lies inside the frame's window.
    const QRect bar(frame.statusBar()->mapTo(&frame, QPoint(0, 0)), frame.statusBar()->size());
    EXPECT_TRUE(frame.rect().contains(bar));
}

}  // namespace
