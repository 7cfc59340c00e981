// Start-up report lines on standard output, each flushed at once for the reader on the pipe.
#include "startup_report.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>
#include <QTimer>

#include <cstdio>

namespace qv {

namespace {

void PrintFiles(const char* word, const std::vector<CommandLineFile>& files)
{
    for (const CommandLineFile& f : files)
        std::printf("%s %d %s\n", word, f.flag, f.path.c_str());
}

}  // namespace

bool StartupReportWanted()
{
    return qEnvironmentVariableIsSet("QV_STARTUP_PROBE");
}

void ReportStartupChoices(const std::string& settingsPath, const std::string& dataDir,
                          const QString& welcome, const std::vector<CommandLineFile>& files,
                          bool splash)
{
    std::printf("settings %s\nhelp %shelp\nwelcome %s\n", settingsPath.c_str(), dataDir.c_str(),
                welcome.toStdString().c_str());
    PrintFiles("open", files);
    std::printf("splash %d\n", splash ? 1 : 0);
    std::fflush(stdout);
}

void ReportHandedFiles(const std::vector<CommandLineFile>& files)
{
    PrintFiles("handed", files);
    std::fflush(stdout);
}

void ReportFrameShown()
{
    const QByteArray probe = qgetenv("QV_STARTUP_PROBE");
    if (probe.isEmpty())
        return;
    std::printf("frame-shown %lld\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
    std::fflush(stdout);
    if (probe != "exit")
        return;
    // Leave as soon as the event loop runs (events may be handled before it starts).
    auto* leave = new QTimer(qApp);
    QObject::connect(leave, &QTimer::timeout, qApp, [] {
        if (QThread::currentThread()->loopLevel() > 0)
            QCoreApplication::exit(0);
    });
    leave->start(0);
}

}  // namespace qv
