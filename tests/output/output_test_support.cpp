// The shared helpers of the output and source view tests.
#include "output_test_support.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace qv {

// Gives the output tests one application object, a frame that records messages, and helpers for
// shell commands, temporary folders and whole files. A RecordingFrame registers itself as the
// current frame while it lives and unregisters on destruction, so only one should exist at a time.
// Failures come back as values, such as status -1 or empty text, so the calling test has to check
// them.
void EnsureApp()
{
    // QApplication keeps references to argc and argv, so they must live as long as it does; hence
    // the statics.
    static int argc = 1;
    static char name[] = "output_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = QApplication::instance() ? nullptr : new QApplication(argc, argv);
    (void)app;
}

RecordingFrame::RecordingFrame() : area(std::make_unique<QMdiArea>())
{
    EnsureApp();
    area->resize(800, 600);
    area->show();
    SetFrame(this);
}

RecordingFrame::~RecordingFrame()
{
    // Windows are closed and their pending events handled while this frame is still registered,
    // since they may call it as they go.
    area->closeAllSubWindows();
    QApplication::processEvents();
    SetFrame(nullptr);
}

void RecordingFrame::SetStatusPartText(int part, const QString& text)
{
    if (part >= 0 && part < parts.size())
        parts[part] = text;
}

int RecordingFrame::ShowWarning(QWidget*, int, int textId, int, const QStringList&)
{
    messages.push_back(textId);
    // Returned at once, without a dialog, so a warning cannot block a test.
    return 1;
}

CommandResult RunCommand(const std::string& command)
{
    CommandResult r;
    FILE* p = popen(command.c_str(), "r");
    if (!p)
        return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        r.out.append(buf, n);
    const int st = pclose(p);
    // A program ended by a signal gives -1, the same as one that could not be started.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

std::string Quote(const std::string& s)
{
    // Inside single quotes the shell takes everything literally except the quote itself, so each
    // one closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

TempDir::TempDir()
{
    // A writable array, because mkdtemp replaces the X characters in place.
    char tmpl[] = "/tmp/qv_output_XXXXXX";
    const char* d = mkdtemp(tmpl);
    dir_ = d ? d : "/tmp";
}

TempDir::~TempDir()
{
    // When no folder could be made, dir_ is /tmp itself; the prefix test keeps that from being
    // deleted.
    if (dir_.rfind("/tmp/qv_output_", 0) == 0) {
        std::error_code ignored;  // a folder that cannot be removed is left in /tmp
        std::filesystem::remove_all(dir_, ignored);
    }
}

std::string ReadAll(const std::string& path)
{
    // A missing file reads as empty text, the same as an empty one.
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void WriteAll(const std::string& path, const std::string& bytes)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), std::streamsize(bytes.size()));
}

}  // namespace qv
