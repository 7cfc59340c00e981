// quiravo-cli commands: each one imports through the filters as the editor does with all
// sequences, then writes, aligns or scores.
#include "cli_commands.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <strings.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "addfunc_host.h"
#include "align_path.h"
#include "filter_entries.h"
#include "import_session.h"
#include "letters.h"
#include "open_path.h"
#include "plugin_library.h"
#include "save_path.h"
#include "score_table_c.h"
#include "settings.h"
#include "stderr_sink.h"

namespace qv::cli {

namespace {

// Compares without regard to case, so "FAS" and "fas" name the same type or extension.
bool SameText(const std::string& a, const std::string& b)
{
    return ::strcasecmp(a.c_str(), b.c_str()) == 0;
}

// Shared by the imports in this file: AllowCut sets it and KeptEverySequence reads it, so it has
// to be set before the import it should affect.
bool cutAllowed = false;

// Whether in can be opened for reading; says why not.
bool CanOpen(const FileOperand& in)
{
    int error = 0;
    // Without blocking: a named pipe would wait here for a writer; the import refuses it.
    const int fd = ::open(in.path.c_str(), O_RDONLY | O_NONBLOCK);
    struct stat st {};
    // Opening a directory for reading succeeds, so fstat has to find it and EISDIR is filled in by
    // hand. The error is kept in a variable because close may change errno.
    if (fd < 0)
        error = errno;
    else if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode))
        error = EISDIR;
    if (fd >= 0)
        ::close(fd);
    if (error)
        std::fprintf(stderr, "quiravo-cli: cannot open %s: %s\n", in.name.c_str(),
                     std::strerror(error));
    return error == 0;
}

// The longest sequence an import takes (the editor's rows keep room to grow by 30%).
long LongestAccepted()
{
    // Counts down from MaxSeqLength to the first length LongestLengthAccepted takes, so the figure
    // in the message follows the same test as the refusal. Gives 0 if no length passes.
    long n = MaxSeqLength;
    while (n > 0 && !LongestLengthAccepted(n))
        --n;
    return n;
}

// The tool never writes a shortened document silently: more sequences than a document holds
// fail, unless --cut allows keeping the first ones.
bool KeptEverySequence(const std::string& in, const ImportOffer& offer, const ImportedSeqs& seqs)
{
    // offer.count is what the file holds, seqs.Count() what was kept. With 12 offered and 10 kept,
    // lost is 2: a warning under --cut, otherwise a failure.
    if (offer.count <= seqs.Count())
        return true;
    const int lost = offer.count - seqs.Count();
    if (cutAllowed) {
        std::fprintf(stderr, "quiravo-cli: %s: kept the first %d of %d sequences; %d cut\n",
                     in.c_str(), seqs.Count(), offer.count, lost);
        return true;
    }
    std::fprintf(stderr,
                 "quiravo-cli: %s: holds %d sequences, more than the %d a document holds; "
                 "%d would be lost, nothing was written (--cut keeps the first %d)\n",
                 in.c_str(), offer.count, MaxSeqCount, lost, MaxSeqCount);
    return false;
}

// Imports every sequence of in; prints a reason of its own when the filters stay silent.
bool Import(const HostEnv& env, const FileOperand& file, ImportedSeqs& seqs)
{
    // Opening the file here first gives the system's reason, such as a missing file or a folder,
    // before any filter is tried.
    if (!CanOpen(file))
        return false;
    const std::string& in = file.name;
    if (FilterKeys(env.settingsPath, OpenSection).empty()) {
        env.Warn(MsgOpenFilterMissing);
        return false;
    }
    // The sink's count before the import shows afterwards whether a message was already reported.
    // With another kind of sink that cannot be known, so the general line below is printed in any
    // case.
    auto* sink = dynamic_cast<StderrSink*>(env.sink);
    const int before = sink ? sink->Count() : 0;
    ImportOffer offer;
    const int r = ImportViaFilters(env, file.path, 2, MaxSeqCount, OpenMessages, seqs, &offer);
    // Even a successful import can fail the command here, when sequences were left out and --cut
    // was not given.
    if (r == 1)
        return KeptEverySequence(in, offer, seqs);
    // Tested before the general case, since "no import filter accepts this file" would hide the
    // real cause: a filter did read the file, but its longest sequence does not fit a row.
    if (r == -1 && offer.maxLength > 0 && !LongestLengthAccepted(offer.maxLength))
        std::fprintf(stderr,
                     "quiravo-cli: %s: the longest sequence has %ld letters, %ld more than the "
                     "%ld a row takes; nothing was written\n",
                     in.c_str(), offer.maxLength, offer.maxLength - LongestAccepted(),
                     LongestAccepted());
    else if (r == -1 && (!sink || sink->Count() == before))
        std::fprintf(stderr, "quiravo-cli: %s: no import filter accepts this file\n", in.c_str());
    else if (r == 0)
        std::fprintf(stderr, "quiravo-cli: %s: no sequences read\n", in.c_str());
    return false;
}

}  // namespace

void AllowCut(bool allow)
{
    cutAllowed = allow;
}

int UsageError(const std::string& what)
{
    std::fprintf(stderr,
                 "quiravo-cli: %s\n"
                 "usage: quiravo-cli [--settings FILE] COMMAND [OPERAND...] [OPTION...]\n"
                 "Try 'quiravo-cli --help' for more information.\n",
                 what.c_str());
    return ExitUsage;
}

int Formats(const HostEnv& env)
{
    std::printf("import:\n");
    for (const auto& e : DialogFileTypes(env.settingsPath, OpenSection))
        std::printf("  %s\t%s\t%s\n", e.key.c_str(), e.library.c_str(), e.pattern.c_str());
    std::printf("export:\n");
    for (const auto& e : DialogFileTypes(env.settingsPath, SaveSection))
        std::printf("  %s\t%s\t%s\n", e.key.c_str(), e.library.c_str(), e.pattern.c_str());
    return ExitOk;
}

// Collects the libraries from the settings first, then loads them one by one. The columns are
// section, key, library as named and where it was found, separated by tabs.
int Libraries(const HostEnv& env)
{
    struct Named {
        std::string section, key, library;
    };
    std::vector<Named> named;
    for (const char* section : {OpenSection, SaveSection})
        for (const auto& e : DialogFileTypes(env.settingsPath, section))
            named.push_back({section, e.key, e.library});
    for (const auto& key : AddFuncKeys(env.settingsPath))
        named.push_back({AddFuncSection, key, AddFuncModuleFile(env.settingsPath, key)});
    const std::string aligner =
        ReadSetting("MultAlign", "MultAlignName", env.settingsPath.c_str()).c_str();
    // An empty setting means no aligner is named; it is left out and does not count as a failure.
    if (!aligner.empty())
        named.push_back({"MultAlign", "MultAlignName", aligner});

    bool all = true;
    for (const Named& n : named) {
        PluginLibrary lib;
        const bool found = lib.Load(n.library, env.programDir);
        // A library that is not found does not end the loop, so one run lists every missing one;
        // the exit status alone sums them up.
        all = all && found;
        // A library that loaded but reports no path came from the system's own search, so there is
        // no file to print.
        const std::string where = !found               ? "not found: " + PluginLibrary::Error()
                                  : lib.Path().empty() ? "(system library search)"
                                                       : lib.Path();
        std::printf("%s\t%s\t%s\t%s\n", n.section.c_str(), n.key.c_str(), n.library.c_str(),
                    where.c_str());
    }
    return all ? ExitOk : ExitFailure;
}

bool HasExtension(const std::string& path, const char* ext)
{
    const size_t n = std::strlen(ext);
    // The path must be longer than the extension: "a.pdf" matches ".pdf", but a file named just
    // ".pdf" does not.
    return path.size() > n && ::strcasecmp(path.c_str() + path.size() - n, ext) == 0;
}

int ChooseExportType(const std::string& settingsPath, const std::string& type,
                     const std::string& outName)
{
    const auto types = DialogFileTypes(settingsPath, SaveSection);
    // A given type is looked up as a file-type text in all entries before it is tried as an
    // extension, so an exact name wins over a pattern in an earlier entry. If neither fits, the
    // output name is not consulted.
    if (!type.empty()) {
        for (const auto& e : types)
            if (SameText(e.key, type))
                return e.keyIndex;
        // Both ".fas" and "fas" are taken, and each matches the pattern "*.fas". Patterns of two
        // characters or fewer are skipped, so a type of "." cannot match an empty extension.
        std::string ext = type;
        if (!ext.empty() && ext[0] == '.')
            ext.erase(0, 1);
        for (const auto& e : types)
            for (const auto& p : SplitPatterns(e.pattern))
                if (p.size() > 2 && p.compare(0, 2, "*.") == 0 && SameText(p.substr(2), ext))
                    return e.keyIndex;
        return -1;
    }
    // The first entry whose pattern fits the name wins, so the order of the entries in the
    // settings decides between types sharing an extension.
    for (const auto& e : types)
        if (MatchesPattern(outName, e.pattern))
            return e.keyIndex;
    return -1;
}

std::string OutputProblem(const std::string& path)
{
    // A symbolic link is written through, as the save does: its target's folder counts.
    std::filesystem::path target = path;
    // The limit of 40 ends the walk when links point at each other in a circle. A link to a file
    // that does not exist yet is followed too, so the folder checked is the one that file would be
    // created in.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(target, ec))
            break;
        const std::filesystem::path next = std::filesystem::read_symlink(target, ec);
        if (ec)
            break;
        // A relative link counts from the folder of the link, not the working directory: /x/link
        // pointing to "../y/out" becomes /x/../y/out.
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    // A bare name such as "out.fas" has no parent path, and stat on an empty path would fail; "."
    // stands for the working directory.
    std::filesystem::path dir = target.parent_path();
    if (dir.empty())
        dir = ".";
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0)
        return std::strerror(errno);
    if (!S_ISDIR(st.st_mode))
        return std::strerror(ENOTDIR);
    // errno is stored at once because the stat on the next line can overwrite it.
    const int dirError = ::access(dir.c_str(), W_OK) == 0 ? 0 : errno;
    if (::stat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return std::strerror(EISDIR);
    // A writable file in a folder that takes no new files is left to the save, which knows
    // whether it can replace it safely.
    if (dirError && ::access(target.c_str(), W_OK) != 0)
        return std::strerror(dirError);
    return {};
}

int OutputTypeOrExit(const HostEnv& env, const FileOperand& out, const std::string& type,
                     int& keyIndex)
{
    // The type is settled first, as a usage error (status 2); an output that cannot be written is
    // a failure (status 1). On ExitOk keyIndex is 0 or more.
    keyIndex = ChooseExportType(env.settingsPath, type, out.path);
    if (keyIndex < 0) {
        return UsageError(
            (type.empty() ? out.name : type) + ": no export file type " +
            (type.empty() ? "matches this name (use --type)" : "of this name or extension"));
    }
    // Said once, before anything is read, instead of the filter's failure messages.
    const std::string problem = OutputProblem(out.path);
    if (!problem.empty()) {
        std::fprintf(stderr, "quiravo-cli: cannot write %s: %s\n", out.name.c_str(),
                     problem.c_str());
        return ExitFailure;
    }
    return ExitOk;
}

int Convert(const HostEnv& env, const FileOperand& in, const FileOperand& out,
            const std::string& type, bool align)
{
    int keyIndex = -1;
    // Checked before the import, so a wrong type or folder is reported without reading a large
    // file or running the aligner.
    if (const int status = OutputTypeOrExit(env, out, type, keyIndex); status != ExitOk)
        return status;
    // Aligning needs a document to work on. Without it the imported sequences go straight to the
    // export filter, along with the annotations read with them.
    if (align) {
        const auto doc = ImportDocument(env, in);
        if (!doc)
            return ExitFailure;
        if (MultAlign(env, *doc) != OutcomeDone)
            return ExitFailure;
        return SaveDocument(env, out.path, *doc, keyIndex) == OutcomeDone ? ExitOk : ExitFailure;
    }
    ImportedSeqs seqs;
    if (!Import(env, in, seqs))
        return ExitFailure;
    auto letters = seqs.LetterList();
    auto names = seqs.NameList();
    const SaveAnnotations lines = AnnotationsToSave(seqs);
    const Outcome saved =
        SaveThroughFilter(env, out.path, keyIndex, letters.data(), names.data(), &lines);
    return saved == OutcomeDone ? ExitOk : ExitFailure;
}

bool ImportSequences(const HostEnv& env, const FileOperand& in, ImportedSeqs& seqs)
{
    return Import(env, in, seqs);
}

std::unique_ptr<AlignmentDoc> ImportDocument(const HostEnv& env, const FileOperand& in)
{
    // Held in a shared pointer because it is handed on to the document. The document is named
    // after in.name, so a copy of standard input does not show its temporary path.
    auto seqs = std::make_shared<ImportedSeqs>();
    if (!Import(env, in, *seqs))
        return nullptr;
    return DocumentOf(std::move(seqs), in.name, env.settingsPath);
}

int Score(const HostEnv& env, const FileOperand& in, const std::string& mode)
{
    int m;
    // The mode is checked before the file is read; an empty one means "abs".
    if (mode.empty() || mode == "abs")
        m = QV_SCORE_ABS;
    else if (mode == "percent")
        m = QV_SCORE_PERCENT;
    else if (mode == "ident")
        m = QV_SCORE_IDENT;
    else {
        return UsageError("unknown score mode '" + mode + "' (abs, percent, ident)");
    }
    ImportedSeqs seqs;
    if (!Import(env, in, seqs))
        return ExitFailure;
    const auto letters = seqs.LetterList();
    const auto names = seqs.NameList();
    char* text = nullptr;
    // On success text points to a buffer this function must release with std::free, once it has
    // been printed.
    if (QvScoreTableText(names.data(), letters.data(), seqs.Count(), m, QV_SCORE_LF, &text) != 1) {
        std::fprintf(stderr, "quiravo-cli: %s: the similarity table could not be made\n",
                     in.name.c_str());
        return ExitFailure;
    }
    std::fputs(text, stdout);
    std::free(text);
    return ExitOk;
}

}  // namespace qv::cli
