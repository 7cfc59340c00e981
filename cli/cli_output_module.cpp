// clioutput.so: quiravo-cli's print and picture commands with the Qt GUI application they
// need, so the tool itself never loads Qt.
#include "cli_output_module.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "annotation_settings.h"
#include "cli_commands.h"
#include "cli_output.h"
#include "entry_barrier.h"
#include "figure_file.h"
#include "stderr_sink.h"

namespace {

// Standard error carries the tool's own messages only: Qt's notes about the platform (a
// missing runtime directory, a painter on an unopened device) are held back, and shown only
// when Qt cannot go on, since they then tell why (a platform plug-in that was not found).
void QtMessages(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    static std::string held;
    const std::string line = "quiravo-cli: " + text.toLocal8Bit().toStdString() + "\n";
    if (type != QtFatalMsg) {
        if (held.size() < 8192)
            held += line;
        return;
    }
    std::fputs(held.c_str(), stderr);
    std::fputs(line.c_str(), stderr);
}

// Printing and pictures measure and draw text through Qt, which needs a QGuiApplication. They
// open no window, so they always run on the offscreen platform: a stale DISPLAY, a desktop
// with Wayland only or a platform named for other programs can neither stop nor slow them.
std::unique_ptr<QGuiApplication> StartGui(const char* program)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static std::string name;
    name = program ? program : "quiravo-cli";
    static int argc = 1;
    static char* argv[] = {name.data(), nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

int Run(const QvCliOutputJob& job, bool print)
{
    qInstallMessageHandler(QtMessages);
    qv::StderrSink sink;
    qv::HostEnv env;
    env.settingsPath = job.settingsPath;
    env.programDir = job.programDir;
    env.sink = &sink;
    qv::cli::AllowCut(job.cut != 0);
    const auto app = StartGui(job.program);
    const qv::cli::FileOperand in(job.in, job.inName ? job.inName : job.in);
    const qv::cli::FileOperand out(job.out, job.outName ? job.outName : job.out);
    qv::AnnotationChoice rows;
    std::string bad;
    if (job.annotations && !qv::ParseAnnotationList(job.annotations, rows, bad)) {
        std::fprintf(stderr, "quiravo-cli: --annotations: no row named \"%s\"\n", bad.c_str());
        return qv::cli::ExitUsage;
    }
    const std::string scheme = job.colourScheme ? job.colourScheme : "";
    if (!print && qv::FigureTypeOf(job.out) != qv::FigureType::None) {
        qv::cli::FigureRequest figure;
        figure.wrap = job.wrap;
        figure.firstRow = job.firstRow;
        figure.lastRow = job.lastRow;
        figure.firstColumn = job.firstColumn;
        figure.lastColumn = job.lastColumn;
        figure.dpi = job.dpi;
        figure.font = job.font ? job.font : "";
        return qv::cli::Figure(env, in, out, figure, scheme, rows);
    }
    if (!print)
        return qv::cli::Picture(env, in, out, scheme, rows);
    qv::PrintOptions options;
    options.ruler = (job.printFlags & QV_CLI_PRINT_RULER) != 0;
    options.colours = (job.printFlags & QV_CLI_PRINT_COLOURS) != 0;
    options.diff = (job.printFlags & QV_CLI_PRINT_DIFF) != 0;
    options.annotations = rows;
    return qv::cli::Print(env, in, out, options, scheme);
}

int Guarded(const QvCliOutputJob* job, bool print)
{
    if (!job || !job->settingsPath || !job->programDir || !job->in || !job->out)
        return qv::cli::ExitFailure;
    const char* name = job->outName ? job->outName : job->out;
    return qv::entry::Barrier(
        int(qv::cli::ExitFailure), [&] { return Run(*job, print); },
        [name](const char* what) noexcept {
            if (what)
                std::fprintf(stderr, "quiravo-cli: %s: %s\n", name, what);
            else
                std::fprintf(stderr, "quiravo-cli: %s: the output failed\n", name);
        });
}

}  // namespace

extern "C" {

QV_EXPORT int QvCliPrint(const QvCliOutputJob* job)
{
    return Guarded(job, true);
}
QV_EXPORT int QvCliPicture(const QvCliOutputJob* job)
{
    return Guarded(job, false);
}

}  // extern "C"
