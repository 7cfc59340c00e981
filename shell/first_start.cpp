// Opening the bundled sample at the first start.
#include "first_start.h"

#include "frame_window.h"
#include "gui_message_sink.h"
#include "hosting_wiring.h"
#include "recent_files.h"
#include "settings.h"

#include <QFileInfo>
#include <QMdiArea>

namespace qv {

// Goes through the conditions one by one and returns an empty string at the first that fails, so
// the sample is opened only after all have passed. The file name is appended to dataDir as it
// stands, so dataDir must end with a separator.
QString OpenFirstStartSample(FrameWindow& frame, const std::string& dataDir)
{
    const std::string settings = frame.SettingsPath().toLocal8Bit().toStdString();
    if (ReadSetting("Startup", "FirstStart", settings.c_str()).str() != "Sample")
        return {};
    if (!frame.MdiArea()->subWindowList().isEmpty() || !RecentFileList(settings).empty())
        return {};
    const QString sample = QString::fromLocal8Bit((dataDir + "samples/globins.msf").c_str());
    if (!QFileInfo(sample).isFile())
        return {};
    // A failed open also gives the empty string.
    return OpenUnrecorded(TheGuiMessageSink(), sample.toLocal8Bit().toStdString()) ? sample
                                                                                   : QString();
}

}  // namespace qv
