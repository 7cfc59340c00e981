// quiravo-cli: the editor's import, export, alignment, scoring, printing and picture paths
// without windows.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cli_commands.h"
#include "cli_output_module.h"
#include "memory_tuning.h"
#include "paths.h"
#include "plugin_library.h"
#include "runtime_layout.h"
#include "stderr_sink.h"

namespace {

// Turns one command line into a single command run and returns its exit status. main first sorts
// the arguments into words and options, then checks an explicit settings file, tunes the
// allocator, fills the host environment and only afterwards looks at the command word. The work is
// passed on to the command functions, except that print and picture go through RunOutputModule
// into a shared library. Bad arguments leave through UsageError with status 2, while an output
// folder that cannot be used or a module that cannot be loaded gives status 1.
const char* const Usage =
    "usage: quiravo-cli [--settings FILE] COMMAND ...\n"
    "\n"
    "commands:\n"
    "  formats                          list the import and export file types\n"
    "  libraries                        load every library the settings name, show where\n"
    "                                   each was found (exit 1 when one is missing)\n"
    "  convert IN OUT [--type TYPE] [--cut]\n"
    "                                   read every sequence of IN, write OUT\n"
    "  align IN OUT [--type TYPE] [--cut]\n"
    "                                   as convert, with the aligner applied in between\n"
    "  score IN [--mode abs|percent|ident]\n"
    "                                   print the PAM250 similarity table of IN\n"
    "  print IN OUT.pdf [--ruler] [--colours] [--diff]\n"
    "                                   print every sequence of IN into a PDF file\n"
    "  picture IN OUT.bmp|OUT.wmf       save the picture of every sequence of IN\n"
    "\n"
    "TYPE is an export file type text (\"GCG/MSF files\") or an extension (msf); without it\n"
    "OUT's name must match one of the export types' patterns. The settings file defaults to\n"
    "quiravo.ini next to the program (installed: ~/.config/quiravo/quiravo.ini, made from the\n"
    "shipped defaults on first use); print and picture take its fonts and colour scheme.\n"
    "print and picture need no display: without one they draw on Qt's offscreen platform.\n"
    "A file of more sequences than a document holds (100000) fails unless --cut keeps the\n"
    "first ones (every command takes it).\n"
    "exit status: 0 success, 1 failure, 2 usage error\n";

// Returns the usage status so that a caller can report and leave in one return statement. The text
// goes to standard error, unlike that of --help, which goes to standard output.
int UsageError(const std::string& what)
{
    std::fprintf(stderr, "quiravo-cli: %s\n%s", what.c_str(), Usage);
    return qv::cli::ExitUsage;
}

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

// The reason a new file cannot be created at path, or an empty text: its directory must
// exist and be writable.
std::string OutputProblem(const std::string& path)
{
    // A bare name such as out.pdf has an empty parent path, which stands for the current
    // directory; for results/out.pdf the directory tested is results.
    std::filesystem::path dir = std::filesystem::path(path).parent_path();
    if (dir.empty())
        dir = ".";
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0)
        return std::strerror(errno);
    if (!S_ISDIR(st.st_mode))
        return std::strerror(ENOTDIR);
    if (::access(dir.c_str(), W_OK) != 0)
        return std::strerror(errno);
    return {};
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
int RunOutputModule(const std::string& cmd, const QvCliOutputJob& job, const std::string& programDir)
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
    // The entry is looked up by name, so a library without it is reported here instead of being
    // called through a null pointer.
    const auto run = module.EntryAs<QvCliOutputFn>(cmd == "print" ? "QvCliPrint" : "QvCliPicture");
    if (!run) {
        std::fprintf(stderr, "quiravo-cli: %s lacks the %s command\n", module.Path().c_str(),
                     cmd.c_str());
        return qv::cli::ExitFailure;
    }
    // The job holds only borrowed pointers; its strings live in main until this call returns, and
    // the returned value becomes the tool's exit status.
    return run(&job);
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string settings, type, mode;
    std::vector<std::string> words;
    std::vector<std::string> given;  // the options given, without --settings and --cut
    int printFlags = 0;  // QV_CLI_PRINT_*
    bool cut = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::fputs(Usage, stdout);
            return qv::cli::ExitOk;
        }
        if (a == "--ruler" || a == "--colours" || a == "--diff") {
            // The bits combine, so --ruler with --diff gives 1 | 4 = 5, and repeating a switch
            // changes nothing.
            printFlags |= a == "--ruler"     ? QV_CLI_PRINT_RULER
                          : a == "--colours" ? QV_CLI_PRINT_COLOURS
                                             : QV_CLI_PRINT_DIFF;
            given.push_back(a);
        } else if (a == "--cut") {
            qv::cli::AllowCut(true);
            cut = true;
        } else if (a == "--settings" || a == "--type" || a == "--mode") {
            // The next argument is taken as the value whatever it looks like, and a repeated
            // option keeps the last value.
            if (i + 1 >= args.size())
                return UsageError(a + " needs a value");
            (a == "--settings" ? settings : a == "--type" ? type : mode) = args[++i];
            // a still refers to the option's name although i has moved on to its value. --settings
            // is left out because it is accepted with every command.
            if (a != "--settings")
                given.push_back(a);
        } else if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
            // Only arguments longer than two characters that start with two dashes get here; a
            // lone -- or a single-dash argument other than -h counts as a word.
            return UsageError("unknown option " + a);
        } else {
            words.push_back(a);
        }
    }
    if (words.empty())
        return UsageError("no command given");
    if (!settings.empty()) {
        // Only a file named by the user is checked; the default one may not exist yet and is
        // provided further down.
        const std::string problem = SettingsProblem(settings);
        if (!problem.empty())
            return UsageError("cannot read settings file " + settings + ": " + problem);
    }
    // A run touches about three copies of its input: the reader's, the host's and the
    // writer's output.
    std::error_code sizeError;
    // The error-code overload does not throw when the input is missing; the failure only turns the
    // estimate into 0. Otherwise a 10 MB input gives an estimate of 30 MB.
    const auto inBytes = words.size() > 1 ? std::filesystem::file_size(words[1], sizeError) : 0;
    qv::cli::TuneAllocator(sizeError ? 0 : static_cast<std::size_t>(inBytes) * 3);

    qv::StderrSink sink;
    qv::HostEnv env;
    const qv::RuntimeLayout layout = qv::CurrentLayout();
    env.programDir = layout.libraryDir;
    env.settingsPath = settings.empty() ? layout.settingsDir + "quiravo.ini" : qv::FullPath(settings);
    // A failure here is only reported; the run goes on with the same path.
    if (!qv::ProvideSettingsFile(layout, env.settingsPath))
        std::fprintf(stderr, "quiravo-cli: cannot create %s\n", env.settingsPath.c_str());
    env.sink = &sink;
    // The aligner library finds the settings file in use through this variable.
    ::setenv("QUIRAVO_SETTINGS", env.settingsPath.c_str(), 1);

    const std::string& cmd = words[0];
    const size_t operands = words.size() - 1;
    // Tested ahead of the table below, so a print switch given to another command, even an unknown
    // one, gets this message.
    if (printFlags && cmd != "print")
        return UsageError("--ruler, --colours and --diff belong to print");
    // Each command needs an entry: a name that is not listed skips the check, and its misplaced
    // options would go unnoticed.
    static const std::vector<std::pair<std::string, std::vector<std::string>>> kOptions = {
        {"formats", {}},
        {"libraries", {}},
        {"convert", {"--type"}},
        {"align", {"--type"}},
        {"score", {"--mode"}},
        {"print", {"--ruler", "--colours", "--diff"}},
        {"picture", {}},
    };
    for (const auto& [name, taken] : kOptions)
        if (cmd == name) {
            const std::string extra = Unwanted(given, taken);
            if (!extra.empty())
                return UsageError(cmd + " does not take " + extra);
        }
    if (cmd == "print" || cmd == "picture") {
        if (operands != 2)
            return UsageError(cmd + " needs IN and OUT");
        const bool pdf = qv::cli::HasExtension(words[2], ".pdf");
        // The conditional picks the test by command: print needs .pdf, picture refuses a name only
        // when it ends in neither .bmp nor .wmf.
        if (cmd == "print" ? !pdf : !qv::cli::HasExtension(words[2], ".bmp") &&
                                        !qv::cli::HasExtension(words[2], ".wmf"))
            return UsageError(cmd == "print" ? "print writes OUT.pdf"
                                             : "picture writes OUT.bmp or OUT.wmf");
        // Checked before the module is loaded, so that a mistyped folder fails without starting Qt
        // or reading the input.
        const std::string problem = OutputProblem(words[2]);
        if (!problem.empty()) {
            std::fprintf(stderr, "quiravo-cli: cannot write %s: %s\n", words[2].c_str(),
                         problem.c_str());
            return qv::cli::ExitFailure;
        }
        const QvCliOutputJob job{argv[0], env.settingsPath.c_str(), env.programDir.c_str(),
                                 words[1].c_str(), words[2].c_str(), printFlags, cut ? 1 : 0};
        return RunOutputModule(cmd, job, env.programDir);
    }
    if (cmd == "formats" || cmd == "libraries") {
        if (operands != 0)
            return UsageError(cmd + " takes no operands");
        return cmd == "formats" ? qv::cli::Formats(env) : qv::cli::Libraries(env);
    }
    if (cmd == "convert" || cmd == "align") {
        if (operands != 2)
            return UsageError(cmd + " needs IN and OUT");
        return qv::cli::Convert(env, words[1], words[2], type, cmd == "align");
    }
    if (cmd == "score") {
        if (operands != 1)
            return UsageError("score needs IN");
        return qv::cli::Score(env, words[1], mode);
    }
    // Reached when no branch above matched; the option table does not reject unknown names.
    return UsageError("unknown command " + cmd);
}
