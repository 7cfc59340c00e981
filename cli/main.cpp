// quiravo-cli: the editor's import, export, alignment, scoring, printing and picture paths
// without windows.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cli_arguments.h"
#include "cli_clean.h"
#include "cli_commands.h"
#include "cli_figure_options.h"
#include "cli_output_module.h"
#include "cli_tree.h"
#include "memory_tuning.h"
#include "paths.h"
#include "plugin_library.h"
#include "runtime_layout.h"
#include "standard_streams.h"
#include "stderr_sink.h"

namespace {

using qv::cli::UsageError;

// The reason a settings file cannot be read, or an empty text.
std::string SettingsProblem(const std::string& path)
{
    // Opening the file tests existence and read permission in one step. A directory also opens
    // with O_RDONLY, so the type has to be checked separately below.
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return std::strerror(errno);
    struct stat st {};
    const bool dir = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    ::close(fd);
    return dir ? std::strerror(EISDIR) : std::string();
}

// The first option given that the command does not take, or an empty text.
std::string Unwanted(const std::vector<std::string>& given, const std::vector<std::string>& taken)
{
    for (const std::string& g : given)
        if (std::find(taken.begin(), taken.end(), g) == taken.end())
            return g;
    return {};
}

// print and picture: the module that draws them is loaded only for these commands, so the
// tool's other commands never load Qt.
int RunOutputModule(const std::string& cmd, const QvCliOutputJob& job,
                    const std::string& programDir)
{
    qv::PluginLibrary module;
    if (!module.Load(QV_CLI_OUTPUT_LIBRARY, programDir)) {
        std::fprintf(stderr, "quiravo-cli: cannot load %s: %s\n", QV_CLI_OUTPUT_LIBRARY,
                     qv::PluginLibrary::Error().c_str());
        return qv::cli::ExitFailure;
    }
    // Qt registers clean-up routines when the module starts its GUI application; the module
    // stays mapped until the process ends so that they remain valid. Marked here rather than
    // when linked, so that the editor's scan of the library folder can unload it again.
    ::dlopen(module.Path().c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    const auto run = module.EntryAs<QvCliOutputFn>(cmd == "print" ? "QvCliPrint" : "QvCliPicture");
    if (!run) {
        std::fprintf(stderr, "quiravo-cli: %s lacks the %s command\n", module.Path().c_str(),
                     cmd.c_str());
        return qv::cli::ExitFailure;
    }
    return run(&job);
}

// The usage errors of the command and its operands and options, found before anything is read
// or created; an empty text when there is none.
std::string CheckCommand(const qv::cli::CliArguments& a)
{
    static const std::vector<std::pair<std::string, std::vector<std::string>>> kTaken = {
        {"formats", {}},
        {"libraries", {}},
        {"convert", {"--type"}},
        {"align", {"--type"}},
        {"score", {"--mode"}},
        {"print", {"--ruler", "--colours", "--diff", "--annotations"}},
        {"picture",
         {"--colours", "--annotations", "--wrap", "--rows", "--columns", "--dpi", "--font"}},
        {"clean", {"--type", "--gap-columns", "--max-gap-fraction", "--max-identity", "--keep"}},
        {"tree", {"--method", "--distance"}},
        {"distances", {"--distance"}},
    };
    const std::string& cmd = a.words[0];
    const size_t operands = a.words.size() - 1;
    const auto known = std::find_if(kTaken.begin(), kTaken.end(),
                                    [&](const auto& entry) { return entry.first == cmd; });
    if (known == kTaken.end())
        return "unknown command " + cmd;
    const std::string extra = Unwanted(a.given, known->second);
    if (!extra.empty())
        return cmd + " does not take " + extra;
    if (cmd == "formats" || cmd == "libraries")
        return operands != 0 ? cmd + " takes no operands" : std::string();
    if (cmd == "score" || cmd == "distances")
        return operands != 1 ? cmd + " needs IN" : std::string();
    if (operands != 2)
        return cmd + " needs IN and OUT";
    const std::string& out = a.words[2];
    if (cmd == "print")
        return out == "-" || qv::cli::HasExtension(out, ".pdf") ? std::string()
                                                                : "print writes OUT.pdf";
    if (cmd == "picture") {
        if (out == "-")
            return "picture writes a file (OUT.bmp, .wmf, .svg, .pdf or .png), not standard output";
        if (qv::cli::HasExtension(out, ".bmp") || qv::cli::HasExtension(out, ".wmf")) {
            for (const std::string& g : a.given)
                if (g != "--colours" && g != "--annotations")
                    return g + " belongs to SVG, PDF and PNG pictures";
            return {};
        }
        if (!qv::cli::HasExtension(out, ".svg") && !qv::cli::HasExtension(out, ".pdf") &&
            !qv::cli::HasExtension(out, ".png"))
            return "picture writes OUT.bmp, OUT.wmf, OUT.svg, OUT.pdf or OUT.png";
        if (!a.dpi.empty() && !qv::cli::HasExtension(out, ".png"))
            return "--dpi belongs to PNG pictures";
        return qv::cli::FigureProblem(a);
    }
    if (cmd == "tree")
        return {};
    if (out == "-" && a.type.empty())
        return cmd + " to standard output needs --type";
    return {};
}

// The command line's work; main adds the check of standard output.
int Run(int argc, char** argv)
{
    qv::cli::CliArguments parsed;
    const std::string parseError =
        qv::cli::ParseArguments(std::vector<std::string>(argv + 1, argv + argc), parsed);
    if (!parseError.empty())
        return UsageError(parseError);
    if (parsed.help) {
        std::fputs(qv::cli::HelpText, stdout);
        return qv::cli::ExitOk;
    }
    if (parsed.version) {
        std::printf("quiravo-cli (Quiravo) %s\n", QV_VERSION);
        return qv::cli::ExitOk;
    }
    const std::string& settings = parsed.settings;
    const std::string& type = parsed.type;
    const std::vector<std::string>& words = parsed.words;
    const int printFlags = parsed.printFlags;
    const bool cut = parsed.cut;
    qv::cli::AllowCut(cut);
    if (words.empty())
        return UsageError("no command given");
    if (!settings.empty()) {
        const std::string problem = SettingsProblem(settings);
        if (!problem.empty())
            return UsageError("cannot read settings file " + settings + ": " + problem);
    }
    const std::string& cmd = words[0];
    const size_t operands = words.size() - 1;
    if (printFlags && cmd != "print" && !(printFlags == QV_CLI_PRINT_COLOURS && cmd == "picture"))
        return UsageError("--ruler, --colours and --diff belong to print");
    const std::string problem = CheckCommand(parsed);
    if (!problem.empty())
        return UsageError(problem);

    // IN given as "-": standard input, read once into a private file that every filter can
    // open by name; OUT given as "-": a private file sent to standard output at the end.
    qv::cli::StreamFolder streams;
    qv::cli::FileOperand in(operands > 0 ? words[1] : std::string());
    qv::cli::FileOperand out(operands > 1 ? words[2] : std::string());
    if (operands > 0 && in.path == "-") {
        in = qv::cli::FileOperand(streams.CopyStandardInput(), qv::cli::StandardInputName);
        if (in.path.empty())
            return qv::cli::ExitFailure;
    }
    const bool toStdout = operands > 1 && out.path == "-";
    if (toStdout) {
        out = qv::cli::FileOperand(streams.OutputFile(cmd == "print" ? ".pdf" : ""),
                                   qv::cli::StandardOutputName);
        if (out.path.empty())
            return qv::cli::ExitFailure;
    }

    // A run touches about three copies of its input: the reader's, the host's and the
    // writer's output.
    std::error_code sizeError;
    const auto inBytes = operands > 0 ? std::filesystem::file_size(in.path, sizeError) : 0;
    qv::cli::TuneAllocator(sizeError ? 0 : static_cast<std::size_t>(inBytes) * 3);

    qv::StderrSink sink;
    sink.ShowPathAs(in.path, in.name);
    sink.ShowPathAs(out.path, out.name);
    qv::HostEnv env;
    const qv::RuntimeLayout layout = qv::CurrentLayout();
    env.programDir = layout.libraryDir;
    env.settingsPath =
        settings.empty() ? layout.settingsDir + "quiravo.ini" : qv::FullPath(settings);
    if (!qv::ProvideSettingsFile(layout, env.settingsPath))
        std::fprintf(stderr, "quiravo-cli: cannot create %s\n", env.settingsPath.c_str());
    env.sink = &sink;
    // The aligner library finds the settings file in use through this variable.
    ::setenv("QUIRAVO_SETTINGS", env.settingsPath.c_str(), 1);

    int status = qv::cli::ExitFailure;
    if (cmd == "print" || cmd == "picture") {
        const std::string outProblem = qv::cli::OutputProblem(out.path);
        if (!outProblem.empty()) {
            std::fprintf(stderr, "quiravo-cli: cannot write %s: %s\n", out.name.c_str(),
                         outProblem.c_str());
            return qv::cli::ExitFailure;
        }
        QvCliOutputJob job{};
        job.program = argv[0];
        job.settingsPath = env.settingsPath.c_str();
        job.programDir = env.programDir.c_str();
        job.in = in.path.c_str();
        job.out = out.path.c_str();
        job.printFlags = printFlags;
        job.cut = cut ? 1 : 0;
        job.inName = in.name.c_str();
        job.outName = out.name.c_str();
        job.colourScheme = parsed.colourScheme.c_str();
        job.annotations = parsed.annotations.empty() ? nullptr : parsed.annotations.c_str();
        qv::cli::FillFigureJob(parsed, job);
        status = RunOutputModule(cmd, job, env.programDir);
    } else if (cmd == "formats" || cmd == "libraries") {
        status = cmd == "formats" ? qv::cli::Formats(env) : qv::cli::Libraries(env);
    } else if (cmd == "convert" || cmd == "align") {
        status = qv::cli::Convert(env, in, out, type, cmd == "align");
    } else if (cmd == "clean") {
        status = qv::cli::Clean(env, in, out, type, parsed);
    } else if (cmd == "score") {
        status = qv::cli::Score(env, in, parsed.mode);
    } else if (cmd == "tree") {
        status = qv::cli::Tree(env, in, out, parsed.method, parsed.distance);
    } else if (cmd == "distances") {
        status = qv::cli::Distances(env, in, parsed.distance);
    }
    if (status == qv::cli::ExitOk && toStdout && !streams.SendOutput())
        status = qv::cli::ExitFailure;
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    return qv::cli::FinishStandardOutput(Run(argc, argv));
}
