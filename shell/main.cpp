// Entry of the quiravo program: --help and --version, settings and help locations, single
// instance and the hand-over of a second start's files, the frame with its bars, the splash
// window, the files of the command line, and the event loop.
#include "about_dialogs.h"
#include "first_start.h"
#include "frame_window.h"
#include "help_window.h"
#include "message_boxes.h"
#include "message_ids.h"
#include "numbers.h"
#include "open_path.h"
#include "paths.h"
#include "program_wiring.h"
#include "recovery_offer.h"
#include "runtime_layout.h"
#include "settings.h"
#include "single_instance.h"
#include "startup_options.h"
#include "startup_report.h"
#include "string_table.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#ifndef QV_VERSION
#define QV_VERSION "0.1"
#endif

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

const char* const Usage =
    "Usage: quiravo [FILE [/a]]... [/n | /c]\n"
    "Edit aligned protein sequences: CLUSTAL, GCG/MSF, Pearson/FASTA, NBRF/PIR, SWISS-PROT,\n"
    "IntelliGenetics, Stockholm, PHYLIP and NEXUS files.\n"
    "\n"
    "  FILE         open FILE; the import filter asks which sequences to load\n"
    "  /a           (after FILE) open FILE with all its sequences\n"
    "  /n           keep the settings in the user's configuration folder\n"
    "  /c           keep the settings in the current folder\n"
    "  --help       show this help and exit\n"
    "  --version    show the version and exit\n"
    "\n"
    "Options start with / or -, and only their second letter counts. A file given while the\n"
    "program runs is opened by the running copy.\n"
    "The command-line tool is quiravo-cli; see quiravo(1) and quiravo-cli(1).\n";

// --help or --version: printed without starting Qt, so no display is needed. -1: neither.
int InformationOption(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0)
            return std::fputs(Usage, stdout) < 0 || std::fflush(stdout) != 0 ? 1 : 0;
        if (std::strcmp(argv[i], "--version") == 0)
            return std::printf("quiravo %s\n", QV_VERSION) < 0 || std::fflush(stdout) != 0 ? 1 : 0;
    }
    return -1;
}

// While the application object is made, Qt's messages are held back: when no window system
// can be reached Qt ends the program with several lines and an abort; this says it in one
// line and exits with status 1 instead (for another fatal start error, with its reason).
// On success the held messages are passed on.
QtMessageHandler g_qtHandler = nullptr;
QList<std::tuple<QtMsgType, QString, QString>> g_held;

QString StartFailure(const QString& fatal)
{
    for (auto it = g_held.crbegin(); it != g_held.crend(); ++it)
        if (std::get<1>(*it).startsWith(QLatin1String("qt.qpa")))
            return std::get<2>(*it).section(QLatin1Char('\n'), 0, 0);
    return fatal.section(QLatin1Char('.'), 0, 0) + QLatin1Char('.');
}

void HoldStartMessages(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        g_held.append({type, QString::fromLatin1(context.category ? context.category : ""), text});
        return;
    }
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    bool noDisplay = (!display || !*display) && (!wayland || !*wayland);
    for (const auto& held : g_held)
        noDisplay = noDisplay || std::get<2>(held).contains(QLatin1String("connect to display"));
    if (noDisplay)
        std::fprintf(stderr,
                     "quiravo: cannot open a window: no display could be reached (DISPLAY=%s, "
                     "WAYLAND_DISPLAY=%s, "
                     "QT_QPA_PLATFORM=%s); quiravo-cli works without one\n",
                     display ? display : "", wayland ? wayland : "", platform ? platform : "");
    else  // another reason: the platform's last note, else the first sentence of Qt's text
        std::fprintf(stderr, "quiravo: cannot open a window: %s\n",
                     StartFailure(text).toLocal8Bit().constData());
    std::fflush(stderr);
    ::_exit(1);
}

void PassOnHeldMessages()
{
    qInstallMessageHandler(g_qtHandler);
    for (const auto& [type, category, text] : g_held) {
        const QByteArray name = category.toUtf8();
        const QMessageLogContext context(nullptr, 0, nullptr,
                                         name.isEmpty() ? nullptr : name.constData());
        qt_message_output(type, context, text);
    }
    g_held.clear();
}

// Brings the frame to the front for files handed over by a second start.
void ToFront(QWidget& frame)
{
    frame.setWindowState(frame.windowState() & ~Qt::WindowMinimized);
    frame.show();
    frame.raise();
    frame.activateWindow();
}

}  // namespace

int main(int argc, char** argv)
{
    const int information = InformationOption(argc, argv);
    if (information >= 0)
        return information;
    PrepareFirstFile(argc, argv);
    g_qtHandler = qInstallMessageHandler(HoldStartMessages);
    QApplication app(argc, argv);
    PassOnHeldMessages();
    QApplication::setApplicationName(QStringLiteral("quiravo"));
    // No display name: Qt would append it to every title, and the frame's title names the
    // program already ("Quiravo - [file]" with a maximized document).
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/quiravo.svg")));
    QGuiApplication::setDesktopFileName(QStringLiteral("quiravo"));

    std::string programDir = qv::ProgramDirectory();
    if (programDir.empty())
        programDir =
            QDir(QCoreApplication::applicationDirPath()).absolutePath().toStdString() + "/";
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
    std::string settingsDir = qv::SettingsDirectory(
        choice.where, layout.settingsDir, qv::UserConfigDirectory(), qv::CurrentDirectory());
    std::string settingsPath = qv::FullPath(settingsDir + fileName);
    // The shipped settings are read under the user's file; nothing is made at start.
    qv::ProvideSettingsFile(layout, settingsPath);

    // Help pages live in help/ beside the program or in the installed data folder.
    qv::SetHelpPath(QString::fromStdString(layout.dataDir + "help"));

    // The aligner companion reads its settings from the same file as the program.
    qputenv("QUIRAVO_SETTINGS", QByteArray::fromStdString(settingsPath));

    std::vector<qv::CommandLineFile> files = qv::CommandLineFiles(words, IsFile, PathExists);
    for (qv::CommandLineFile& f : files)
        f.path = qv::FullPath(f.path);  // the open path and the recent-files list keep full paths

    qv::SingleInstance instance;
    if (!instance.Acquire()) {
        if (instance.LockProblem().isEmpty()) {
            // A live instance: it opens this start's files; without files, or when it does not
            // answer, the message of old.
            if (!files.empty() && qv::SingleInstance::HandOver(QString(), files, 5000))
                return 0;
            qv::ShowError(nullptr, qv::MsgOneInstanceOnly, qv::MsgOneInstanceOnly, qv::DlgOk);
            return 0;
        }
        std::fprintf(stderr, "quiravo: could not create the lock %s: %s; starting anyway\n",
                     instance.LockPath().toLocal8Bit().constData(),
                     instance.LockProblem().toLocal8Bit().constData());
    }

    QString welcome = QStringLiteral("Welcome to %1. ").arg(qv::ProductTitle()) +
                      QString::fromStdString(choice.welcomeSuffix);
    qv::FrameWindow frame(QString::fromStdString(settingsPath), welcome);
    frame.RebuildRecentFiles();
    qv::WireProgram(frame);
    frame.ShowAtStart();

    // The first file to open would close the splash before it is ever drawn: show it only
    // when the command line names none.
    if (files.empty()) {
        qv::TextString hello = qv::ReadSetting("Startup", "HelloDuration", settingsPath.c_str());
        int helloMs =
            hello.IsEmpty() ? 200 : static_cast<int>(qv::TextToNumber(hello.c_str(), nullptr));
        frame.ShowSplash(helloMs);
    }
    const bool probe = qv::StartupReportWanted();
    if (probe)
        qv::ReportStartupChoices(settingsPath, layout.dataDir, welcome, files, frame.Splash());
    // Later starts hand their files over; without the lock there is nobody to listen for.
    if (instance.LockProblem().isEmpty())
        instance.Listen([&frame, probe](const std::vector<qv::CommandLineFile>& handed) {
            if (probe)
                qv::ReportHandedFiles(handed);
            ToFront(frame);
            frame.OpenCommandLineFiles(handed);
        });

    frame.OpenCommandLineFiles(files);
    // Unsaved work of an earlier run that ended without saving it, then the end by a signal.
    qv::OfferRecoveryCopies(frame);
    qv::WriteRecoveryCopiesOnTermination();
    // A first start with nothing to show opens the bundled sample (FirstStart=Sample).
    if (files.empty()) {
        const QString sample = qv::OpenFirstStartSample(frame, layout.dataDir);
        if (probe && !sample.isEmpty()) {
            std::printf("sample %s\n", sample.toLocal8Bit().constData());
            std::fflush(stdout);
        }
    }

    // 0, or 128 + the signal when SIGTERM or SIGHUP ended the program.
    return app.exec();
}
