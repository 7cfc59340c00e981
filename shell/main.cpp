// Entry of the quiravo program: settings and help locations, single instance, the frame with
// its bars, the splash window, the files of the command line, and the event loop.
#include "about_dialogs.h"
#include "frame_window.h"
#include "help_window.h"
#include "message_boxes.h"
#include "message_ids.h"
#include "numbers.h"
#include "open_path.h"
#include "paths.h"
#include "program_wiring.h"
#include "runtime_layout.h"
#include "settings.h"
#include "single_instance.h"
#include "startup_options.h"
#include "string_table.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// Both run before Qt starts as well (PrepareFirstFile), so they use the standard library.
bool PathExists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool IsFile(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// When the first file of the command line is opened with all its sequences, its letter
// block is made ready by a second thread while Qt starts and the window is built (a large
// file's fresh memory takes long to clear, above all on a virtual machine).
void PrepareFirstFile(int argc, char** argv)
{
    const std::vector<std::string> words(argv + 1, argv + argc);
    const std::vector<qv::CommandLineFile> files = qv::CommandLineFiles(words, IsFile, PathExists);
    if (!files.empty() && files.front().flag == 2)
        qv::PrepareOpen(qv::FullPath(files.front().path));
}

}  // namespace

int main(int argc, char** argv)
{
    PrepareFirstFile(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quiravo"));
    // No display name: Qt would append it to every title, and the frame's title names the
    // program already ("Quiravo - [file]" with a maximized document).
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/quiravo.svg")));
    QGuiApplication::setDesktopFileName(QStringLiteral("quiravo"));

    std::string programDir = qv::ProgramDirectory();
    if (programDir.empty())
        programDir = QDir(QCoreApplication::applicationDirPath()).absolutePath().toStdString() + "/";
    std::vector<std::string> words;
    for (const QString& arg : app.arguments().mid(1))
        words.push_back(arg.toStdString());

    // Settings file: program directory unless an option chooses another.
    qv::SettingsChoice choice = qv::ChooseSettingsLocation(words, PathExists);
    std::string fileName = qv::LoadText(qv::MsgSettingsFileName).str();
    if (fileName.empty())
        fileName = "quiravo.ini";
    // Without an option: beside the program in a build tree, the user's configuration
    // directory when installed (made from the shipped defaults on first start).
    const qv::RuntimeLayout layout = qv::LayoutAround(programDir, qv::UserConfigDirectory());
    std::string settingsDir = qv::SettingsDirectory(choice.where, layout.settingsDir,
                                                    qv::UserConfigDirectory(), qv::CurrentDirectory());
    std::string settingsPath = qv::FullPath(settingsDir + fileName);
    if (!qv::ProvideSettingsFile(layout, settingsPath))
        std::fprintf(stderr, "quiravo: cannot create %s\n", settingsPath.c_str());

    // Help pages live in help/ beside the program or in the installed data folder.
    qv::SetHelpPath(QString::fromStdString(layout.dataDir + "help"));

    // The aligner companion reads its settings from the same file as the program.
    qputenv("QUIRAVO_SETTINGS", QByteArray::fromStdString(settingsPath));

    qv::SingleInstance instance;
    if (!instance.Acquire()) {
        qv::ShowError(nullptr, qv::MsgOneInstanceOnly, qv::MsgOneInstanceOnly, qv::DlgOk);
        return 0;
    }

    QString welcome = QStringLiteral("Welcome to %1. ").arg(qv::ProductTitle()) +
                      QString::fromStdString(choice.welcomeSuffix);
    qv::FrameWindow frame(QString::fromStdString(settingsPath), welcome);
    frame.RebuildRecentFiles();
    qv::WireProgram(frame);
    frame.ShowAtStart();

    std::vector<qv::CommandLineFile> files = qv::CommandLineFiles(words, IsFile, PathExists);
    // The first file to open would close the splash before it is ever drawn: show it only
    // when the command line names none.
    if (files.empty()) {
        qv::TextString hello = qv::ReadSetting("Startup", "HelloDuration", settingsPath.c_str());
        int helloMs = hello.IsEmpty() ? 200 : static_cast<int>(qv::TextToNumber(hello.c_str(), nullptr));
        frame.ShowSplash(helloMs);
    }
    for (qv::CommandLineFile& f : files)
        f.path = qv::FullPath(f.path);  // the open path and the recent-files list keep full paths
    if (qEnvironmentVariableIsSet("QV_STARTUP_PROBE")) {
        // Start-up diagnostics for scripts and tests: what this run decided.
        std::printf("settings %s\nhelp %shelp\nwelcome %s\n", settingsPath.c_str(), layout.dataDir.c_str(),
                    welcome.toStdString().c_str());
        for (const qv::CommandLineFile& f : files)
            std::printf("open %d %s\n", f.flag, f.path.c_str());
        std::printf("splash %d\n", frame.Splash() ? 1 : 0);
        std::fflush(stdout);
    }
    frame.OpenCommandLineFiles(files);

    app.exec();
    return 0;
}
