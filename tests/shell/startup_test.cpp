// The real program started with different command lines: which settings file it takes, its
// welcome text, the files it opens, and the lock that keeps a second copy out.
#include "single_instance.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Outcome {
    int exitCode = -1;
    QStringList lines;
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

    Outcome Start(const QStringList& args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QV_STARTUP_PROBE"), QStringLiteral("exit"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(home.filePath(QStringLiteral("cwd")));
        p.start(QStringLiteral(QV_BIN_DIR "/quiravo"), args);
        Outcome run;
        // A generous limit only so that a hanging program fails instead of blocking the suite.
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            return run;
        }
        run.exitCode = p.exitCode();
        run.lines = QString::fromLocal8Bit(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return run;
    }

    QTemporaryDir home;
};

TEST_F(StartupTest, SettingsLocationAndFilesFromTheCommandLine)
{
    const QString bin = QDir(QStringLiteral(QV_BIN_DIR)).absolutePath();
    struct Case {
        QStringList args;
        QString settings;
        QString welcomeEnd;
        QStringList opens;
        QString splash;  // the splash is shown only when no file is to be opened
    } cases[] = {
        {{}, bin + "/quiravo.ini", ". ", {}, "1"},
        {{"-n", "a.msf"}, home.filePath("config/quiravo/quiravo.ini"), "Network Start", {"0 " + home.filePath("cwd/a.msf")}, "0"},
        {{"/c"}, home.filePath("cwd/quiravo.ini"), "Current dir start", {}, "1"},
        {{"a.msf", "/a", "missing.msf", "a.msf"}, bin + "/quiravo.ini", ". ", {"2 " + home.filePath("cwd/a.msf"), "0 " + home.filePath("cwd/a.msf")}, "0"},
        {{home.filePath("cwd/a.msf"), "-a"}, bin + "/quiravo.ini", ". ", {"2 " + home.filePath("cwd/a.msf")}, "0"},
        {{"missing.msf"}, bin + "/quiravo.ini", ". ", {}, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        Outcome run = Start(c.args);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_FALSE(run.Value(QStringLiteral("frame-shown")).isEmpty());
        EXPECT_EQ(run.Value(QStringLiteral("settings")), c.settings);
        EXPECT_TRUE(run.Value(QStringLiteral("welcome")).endsWith(c.welcomeEnd))
            << run.Value(QStringLiteral("welcome")).toStdString();
        EXPECT_EQ(run.All(QStringLiteral("open")), c.opens);
        EXPECT_EQ(run.Value(QStringLiteral("splash")), c.splash);
    }
}

TEST_F(StartupTest, LockIsFreeAgainAfterARun)
{
    Outcome run = Start({});
    EXPECT_EQ(run.exitCode, 0);
    qv::SingleInstance again(home.filePath(QStringLiteral("runtime")));
    EXPECT_TRUE(again.Acquire());
}

}  // namespace
