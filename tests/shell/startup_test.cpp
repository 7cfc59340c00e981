// The real program started with different command lines, from a build tree's layout and from
// an installed one: which settings file it takes, where it finds help, its welcome text, the
// files it opens, the lock that keeps a second copy out and the files a second start hands
// to the running copy, --help and --version, and a start without a display.
#include "single_instance.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The program placed in a folder of its own, so its runs never touch build/bin/quiravo.ini:
// the executable hard-linked (or copied), the shipped settings copied, and everything else of
// build/bin/ (plug-ins, help, samples) linked. installed: the prefix layout, with the program
// in bin/, the plug-ins in lib/quiravo/ and help and settings in share/quiravo/.
QString PlaceProgram(const QString& root, bool installed)
{
    const fs::path bin = QV_BIN_DIR;
    const fs::path top = root.toStdString();
    const fs::path programDir = installed ? top / "bin" : top;
    const fs::path libraryDir = installed ? top / "lib/quiravo" : top;
    const fs::path dataDir = installed ? top / "share/quiravo" : top;
    for (const fs::path& dir : {programDir, libraryDir, dataDir})
        fs::create_directories(dir);
    std::error_code ec;
    fs::create_hard_link(bin / "quiravo", programDir / "quiravo", ec);
    if (ec)
        fs::copy_file(bin / "quiravo", programDir / "quiravo");
    fs::copy_file(fs::path(QV_SOURCE_DIR) / "resources/quiravo.ini", dataDir / "quiravo.ini");
    for (const fs::directory_entry& e : fs::directory_iterator(bin)) {
        const fs::path name = e.path().filename();
        if (name == "quiravo" || name == "quiravo.ini" || name == "quiravo-cli")
            continue;
        const fs::path& dir = e.path().extension() == ".so" ? libraryDir : dataDir;
        fs::create_symlink(e.path(), dir / name);
    }
    return QString::fromStdString((programDir / "quiravo").string());
}

struct Outcome {
    int exitCode = -1;
    QStringList lines;
    QString errors;
    QString Value(const QString& key) const
    {
        for (const QString& l : lines)
            if (l.startsWith(key + QLatin1Char(' ')))
                return l.mid(key.size() + 1);
        return {};
    }
    QStringList All(const QString& key) const
    {
        QStringList found;
        for (const QString& l : lines)
            if (l.startsWith(key + QLatin1Char(' ')))
                found << l.mid(key.size() + 1);
        return found;
    }
};

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qvtest::App();
        QDir(home.path()).mkpath(QStringLiteral("cwd"));
        QDir(home.path()).mkpath(QStringLiteral("runtime"));
        QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile f(home.filePath(QStringLiteral("cwd/a.msf")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(">s\nACDE\n");
    }

    Outcome Start(const QStringList& args) { return Start(program, args); }

    Outcome Start(const QString& executable, const QStringList& args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QV_STARTUP_PROBE"), QStringLiteral("exit"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
        for (const auto& [name, value] : extraEnv)
            value.isNull() ? env.remove(name) : env.insert(name, value);
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(home.filePath(QStringLiteral("cwd")));
        p.start(executable, args);
        Outcome run;
        // A generous limit only so that a hanging program fails instead of blocking the suite.
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            return run;
        }
        run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
        run.lines = QString::fromLocal8Bit(p.readAllStandardOutput())
                        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        run.errors = QString::fromLocal8Bit(p.readAllStandardError());
        return run;
    }

    // Variables set (a null value: removed) for the next starts.
    std::vector<std::pair<QString, QString>> extraEnv;

    QTemporaryDir home;
    const QString program = PlaceProgram(home.filePath(QStringLiteral("program")), false);
};

TEST_F(StartupTest, SettingsLocationAndFilesFromTheCommandLine)
{
    const QString bin = home.filePath(QStringLiteral("program"));
    struct Case {
        QStringList args;
        QString settings;
        QString welcomeEnd;
        QStringList opens;
        QString splash;  // the splash is shown only when no file is to be opened
    } cases[] = {
        {{}, bin + "/quiravo.ini", ". ", {}, "1"},
        {{"-n", "a.msf"},
         home.filePath("config/quiravo/quiravo.ini"),
         "Network Start",
         {"0 " + home.filePath("cwd/a.msf")},
         "0"},
        {{"/c"}, home.filePath("cwd/quiravo.ini"), "Current dir start", {}, "1"},
        {{"a.msf", "/a", "missing.msf", "a.msf"},
         bin + "/quiravo.ini",
         ". ",
         {"2 " + home.filePath("cwd/a.msf"), "0 " + home.filePath("cwd/a.msf")},
         "0"},
        {{home.filePath("cwd/a.msf"), "-a"},
         bin + "/quiravo.ini",
         ". ",
         {"2 " + home.filePath("cwd/a.msf")},
         "0"},
        {{"missing.msf"}, bin + "/quiravo.ini", ". ", {}, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        Outcome run = Start(c.args);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_FALSE(run.Value(QStringLiteral("frame-shown")).isEmpty());
        EXPECT_EQ(run.Value(QStringLiteral("settings")), c.settings);
        EXPECT_EQ(run.Value(QStringLiteral("help")), bin + "/help");
        EXPECT_TRUE(run.Value(QStringLiteral("welcome")).endsWith(c.welcomeEnd))
            << run.Value(QStringLiteral("welcome")).toStdString();
        EXPECT_EQ(run.All(QStringLiteral("open")), c.opens);
        EXPECT_EQ(run.Value(QStringLiteral("splash")), c.splash);
    }
    // A build tree's program never makes a settings file of its own accord.
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("config/quiravo/quiravo.ini"))));
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("cwd/quiravo.ini"))));
}

QByteArray Contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Installed, the program may not write beside itself: its settings live in the user's
// configuration directory, read over the shipped ones, made on the first write and kept after that.
// /c still chooses the current directory, where a missing file stays missing.
TEST_F(StartupTest, InstalledProgramKeepsItsSettingsInTheUserConfigDirectory)
{
    const QString prefix = home.filePath(QStringLiteral("usr"));
    const QString installed = PlaceProgram(prefix, true);
    const QString config = home.filePath(QStringLiteral("config/quiravo/quiravo.ini"));
    const QByteArray shipped = Contents(prefix + "/share/quiravo/quiravo.ini");
    ASSERT_FALSE(shipped.isEmpty());

    Outcome first = Start(installed, {QStringLiteral("a.msf"), QStringLiteral("/a")});
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_EQ(first.Value(QStringLiteral("settings")), config);
    EXPECT_EQ(first.Value(QStringLiteral("help")), prefix + "/share/quiravo/help");
    EXPECT_TRUE(first.Value(QStringLiteral("welcome")).endsWith(QStringLiteral(". ")));
    // Opened through the filter in lib/quiravo/ that only the shipped settings name, then
    // recorded in the new settings file, which holds only what the run set.
    const QByteArray made = Contents(config);
    EXPECT_FALSE(made.contains("[OpenSequences]")) << made.toStdString();
    EXPECT_TRUE(made.contains("File1=" + home.filePath(QStringLiteral("cwd/a.msf")).toUtf8()));

    // The user's own file is kept on later starts, also when /n names it.
    QFile own(config);
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("[Startup]\nHelloDuration=0\n");
    own.close();
    Outcome again = Start(installed, {QStringLiteral("-n")});
    EXPECT_EQ(again.Value(QStringLiteral("settings")), config);
    EXPECT_TRUE(again.Value(QStringLiteral("welcome")).endsWith(QStringLiteral("Network Start")));
    EXPECT_EQ(Contents(config), QByteArray("[Startup]\nHelloDuration=0\n"));

    Outcome current = Start(installed, {QStringLiteral("/c")});
    EXPECT_EQ(current.Value(QStringLiteral("settings")),
              home.filePath(QStringLiteral("cwd/quiravo.ini")));
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("cwd/quiravo.ini"))));

    // Nothing was written into the installed tree.
    EXPECT_EQ(Contents(prefix + "/share/quiravo/quiravo.ini"), shipped);
    EXPECT_FALSE(QFile::exists(prefix + "/bin/quiravo.ini"));
}

// With the shipped settings a start without files shows the bundled sample while nothing was
// ever opened; a file on the command line, and every start after one was opened, do not.
TEST_F(StartupTest, FirstStartShowsTheSampleUntilAFileWasOpened)
{
    const QString sample = home.filePath(QStringLiteral("program/samples/globins.msf"));
    const struct {
        const char* what;
        QStringList args;
        QString shown;  // the sample opened, empty for none
    } starts[] = {
        {"the first start", {}, sample},
        {"again while nothing was opened", {}, sample},
        {"a file named", {QStringLiteral("a.msf"), QStringLiteral("/a")}, QString()},
        {"after a file was opened", {}, QString()},
    };
    for (const auto& s : starts) {
        SCOPED_TRACE(s.what);
        Outcome run = Start(s.args);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.Value(QStringLiteral("sample")), s.shown);
    }
    // The sample never became a recent file; the file the user opened did.
    const QByteArray settings = Contents(home.filePath(QStringLiteral("program/quiravo.ini")));
    EXPECT_FALSE(settings.contains("=" + sample.toUtf8())) << settings.toStdString();
    EXPECT_TRUE(settings.contains("=" + home.filePath(QStringLiteral("cwd/a.msf")).toUtf8()));
}

TEST_F(StartupTest, LockIsFreeAgainAfterARun)
{
    Outcome run = Start({});
    EXPECT_EQ(run.exitCode, 0);
    qv::SingleInstance again(home.filePath(QStringLiteral("runtime")));
    EXPECT_TRUE(again.Acquire());
}

}  // namespace

namespace {

// A second start with files while the program runs: it hands their full names to the running
// copy, which opens them, and leaves without a window of its own.
TEST_F(StartupTest, ASecondStartHandsItsFilesToTheRunningCopy)
{
    QProcess first;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QV_STARTUP_PROBE"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
    first.setProcessEnvironment(env);
    first.setWorkingDirectory(home.filePath(QStringLiteral("cwd")));
    first.start(program, {});
    QByteArray said;
    auto waitFor = [&](const QByteArray& text) {
        for (int i = 0; i < 300 && !said.contains(text); ++i) {
            first.waitForReadyRead(100);
            said += first.readAllStandardOutput();
        }
        return said.contains(text);
    };
    ASSERT_TRUE(waitFor("frame-shown")) << said.toStdString();
    const QString socket = home.filePath(QStringLiteral("runtime/quiravo.socket"));
    for (int i = 0; i < 100 && !QFile::exists(socket); ++i)
        first.waitForFinished(100);
    ASSERT_TRUE(QFile::exists(socket));
    // Private: only its user may connect.
    EXPECT_EQ(QFileInfo(socket).permissions() &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFileDevice::Permissions());

    const QString file = home.filePath(QStringLiteral("cwd/a.msf"));
    Outcome second = Start({QStringLiteral("a.msf"), QStringLiteral("/a")});
    EXPECT_EQ(second.exitCode, 0) << second.errors.toStdString();
    EXPECT_TRUE(second.Value(QStringLiteral("frame-shown")).isEmpty())
        << "the second start opened a window";
    EXPECT_TRUE(waitFor("handed 2 " + file.toUtf8() + "\n")) << said.toStdString();
    // Opened by the running copy: recorded in its recent files.
    const QString settings = home.filePath(QStringLiteral("program/quiravo.ini"));
    bool recorded = false;
    for (int i = 0; i < 100 && !recorded; ++i) {
        recorded = Contents(settings).contains("File1=" + file.toUtf8());
        if (!recorded)
            first.waitForFinished(100);
    }
    EXPECT_TRUE(recorded) << Contents(settings).toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);
    first.terminate();
    first.waitForFinished(10000);
}

// A lock that cannot be made is not another copy: the program starts and says why.
TEST_F(StartupTest, ALockThatCannotBeMadeIsToldAndTheProgramStarts)
{
    QFile blocker(home.filePath(QStringLiteral("not-a-folder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    extraEnv = {
        {QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("not-a-folder/runtime"))}};
    Outcome run = Start({});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_FALSE(run.Value(QStringLiteral("frame-shown")).isEmpty());
    EXPECT_TRUE(run.errors.contains(QStringLiteral("quiravo: could not create the lock ")) &&
                run.errors.contains(QStringLiteral("; starting anyway")))
        << run.errors.toStdString();
}

// --help and --version print and leave without a display; without one the program says so
// in one line and leaves with status 1 instead of Qt's abort.
TEST_F(StartupTest, InformationOptionsAndAMissingDisplay)
{
    struct Case {
        QStringList args;
        std::vector<std::pair<QString, QString>> env;
        int exitCode;
        QString out;  // the first line of standard output
        QString err;  // all of standard error
    } cases[] = {
        {{QStringLiteral("--version")},
         {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", QString()}},
         0,
         QStringLiteral("quiravo 0.1"),
         QString()},
        {{QStringLiteral("a.msf"), QStringLiteral("--help")},
         {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", QString()}},
         0,
         QStringLiteral("Usage: quiravo [FILE [/a]]... [/n | /c]"),
         QString()},
        {{},
         {{"QT_QPA_PLATFORM", QString()}, {"DISPLAY", QString()}, {"WAYLAND_DISPLAY", QString()}},
         1,
         QString(),
         QStringLiteral("quiravo: cannot open a window: no display could be reached (DISPLAY=, "
                        "WAYLAND_DISPLAY=, "
                        "QT_QPA_PLATFORM=); quiravo-cli works without one\n")},
        {{QStringLiteral("a.msf")},
         {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":93"}, {"WAYLAND_DISPLAY", QString()}},
         1,
         QString(),
         QStringLiteral("quiravo: cannot open a window: no display could be reached (DISPLAY=:93, "
                        "WAYLAND_DISPLAY=, "
                        "QT_QPA_PLATFORM=xcb); quiravo-cli works without one\n")},
        // Another reason than the display: the platform's note, still one line and status 1.
        {{},
         {{"QT_QPA_PLATFORM", "nosuchplatform"}, {"DISPLAY", ":0"}},
         1,
         QString(),
         QStringLiteral("quiravo: cannot open a window: Could not find the Qt platform plugin "
                        "\"nosuchplatform\" in "
                        "\"\"\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        extraEnv = c.env;
        Outcome run = Start(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.lines.value(0), c.out);
        EXPECT_EQ(run.errors, c.err);
        EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("runtime/quiravo.lock"))));
    }
}

}  // namespace
