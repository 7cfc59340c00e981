// DoClustalVVer2: strips gaps, runs the configured aligner program on the rows that hold
// residues and hands the aligned rows back in the caller's blocks, or changes nothing.
#include "aligner_api.h"
#include "capacities.h"
#include "entry_barrier.h"

#include "align_progress.h"
#include "aligner_command.h"
#include "aligner_settings.h"
#include "alignment_rows.h"
#include "child_process.h"
#include "filter_message.h"
#include "number_text.h"
#include "private_temp_dir.h"
#include "sequence_kind.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qvalign {

namespace {

// The editor's longest row; a wider result would be cut and lose residues.
constexpr size_t kMaxRowLength = QV_MAX_SEQ_LENGTH;

// Carries every message of this file. Once RunAligner has created its AlignProgress, it closes
// that before it calls this.
void Tell(const std::string& text)
{
    QvMessageBox(MessageOwner(), "Multiple Alignment", text.c_str(),
                 QV_MB_OK | QV_MB_ICONEXCLAMATION);
}

bool WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes what is still buffered, so a write that fails only now, as on a full disk,
    // still shows in the stream state returned below.
    out.close();
    return static_cast<bool>(out);
}

// At most limit bytes of the file from offset on; true when the file held no more than that.
bool ReadBounded(const std::string& path, std::uintmax_t offset, std::uintmax_t limit,
                 std::string& text)
{
    text.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return true;
    in.seekg(static_cast<std::streamoff>(offset));
    char buf[1 << 16];
    while (in && text.size() <= limit) {
        const std::uintmax_t room = limit + 1 - text.size();
        in.read(buf, static_cast<std::streamsize>(std::min<std::uintmax_t>(sizeof buf, room)));
        text.append(buf, static_cast<size_t>(in.gcount()));
    }
    if (text.size() <= limit)
        return true;
    text.resize(static_cast<size_t>(limit));
    return false;
}

// The size of a file; 0 when it cannot be looked at.
std::uintmax_t FileSize(const std::string& path)
{
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    return ec ? 0 : size;
}

// The most bytes an aligned FASTA of rows sequences can take: each row at most kMaxRowLength
// columns, even with every letter on a line of its own, and a name line.
std::uintmax_t LargestUsableOutput(int rows)
{
    return static_cast<std::uintmax_t>(rows) * (2 * (kMaxRowLength + 1) + 64) + 4096;
}

// The end of what the program said on standard error, for the failure message; only the end
// of the file is read.
std::string ErrorTail(const std::string& path)
{
    const std::uintmax_t size = FileSize(path);
    std::string text;
    ReadBounded(path, size > 4096 ? size - 4096 : 0, 4096, text);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    if (text.size() > 400)
        text = "..." + text.substr(text.size() - 400);
    return text;
}

// Runs the aligner on rows of the given kind; true with the aligned rows in result. Every
// failure has been reported to the user when it returns false; a cancel by the user is not a
// failure to report and sets cancelled instead.
bool RunAligner(const AlignmentRows& rows, SequenceKind kind, std::vector<std::string>& result,
                bool& cancelled)
{
    cancelled = false;
    std::string error;
    const std::optional<AlignerSettings> settings = LoadAlignerSettings(SettingsFilePath(), error);
    if (!settings) {
        Tell(error);
        return false;
    }
    const std::string& name = settings->programName;

    PrivateTempDir dir;
    if (!dir.Create(error)) {
        Tell("No temporary folder for the aligner: " + error + ".");
        return false;
    }
    const std::string input = dir.File("input.fa");
    const std::string output = dir.File("aligned.fa");
    const std::string stdoutLog = dir.File("stdout.txt");
    const std::string stderrLog = dir.File("stderr.txt");
    if (!WriteFile(input, rows.InputFasta())) {
        Tell("The sequences could not be written for the aligner.");
        return false;
    }
    const AlignerCommand cmd = BuildAlignerCommand(*settings, input, output, kind);

    AlignProgress progress(name, rows.ResidueRowCount());
    ChildProcess child;
    bool missing = false;
    if (!child.Start(cmd.argv, cmd.alignmentOnStdout ? output : stdoutLog, stderrLog, dir.Path(),
                     error, missing)) {
        progress.Close();
        if (missing)
            Tell("The aligner program \"" + cmd.argv[0] + "\" was not found.\n\n" +
                 MissingProgramAdvice());
        else
            Tell("The aligner program \"" + cmd.argv[0] + "\" could not be started: " + error +
                 ".");
        return false;
    }
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(settings->timeoutSeconds);
    while (!child.Finished()) {
        if (progress.CancelRequested()) {
            child.Kill();
            cancelled = true;
            return false;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            child.Kill();
            progress.Close();
            Tell("The aligner program \"" + name + "\" was stopped after " +
                 NumberText(settings->timeoutSeconds) + " seconds without a result.");
            return false;
        }
        progress.Idle();
    }
    progress.Close();
    if (!child.ExitedNormally() || child.ExitCode() != 0) {
        std::string text = "The aligner program \"" + name + "\" failed";
        text += child.ExitedNormally() ? " with exit code " + NumberText(child.ExitCode()) + "."
                                       : " (killed by a signal).";
        const std::string tail = ErrorTail(stderrLog);
        if (!tail.empty())
            text += "\n\n" + tail;
        Tell(text);
        return false;
    }
    // An output larger than any alignment of these rows can be is refused before it is read,
    // and the read stops there too should the file still grow.
    const std::uintmax_t limit = LargestUsableOutput(rows.ResidueRowCount());
    const std::uintmax_t size = FileSize(output);
    std::string text;
    if (size > limit || !ReadBounded(output, 0, limit, text)) {
        const auto bytes = static_cast<unsigned long long>(size);
        const std::string held = size > limit ? NumberText(bytes) + " bytes, more" : "more";
        Tell("The output of the aligner program \"" + name + "\" could not be used: it holds " +
             held + " than the " + NumberText(static_cast<unsigned long long>(limit)) +
             " bytes an alignment of " + NumberText(rows.ResidueRowCount()) +
             " sequences can take; it was not read.");
        return false;
    }
    std::optional<std::vector<std::string>> aligned = rows.FromAlignedFasta(text, error);
    if (!aligned) {
        Tell("The output of the aligner program \"" + name + "\" could not be used: " + error +
             ".");
        return false;
    }
    result = std::move(*aligned);
    return true;
}

// Puts the rows into the caller's blocks. Blocks are grown first (realloc keeps their
// contents), so a failed allocation leaves every text as it was.
bool StoreRows(char** list, const std::vector<std::string>& rows)
{
    for (size_t i = 0; i < rows.size(); ++i) {
        const size_t need = rows[i].size() + 1;
        // The size of a block is not known here, only that it holds its present text. "ACD" shows
        // room for 4 bytes, so a row of 6 letters, needing 7, makes it grow.
        if (need > std::strlen(list[i]) + 1) {
            char* grown = static_cast<char*>(std::realloc(list[i], need));
            if (!grown)
                return false;
            // Stored at once, because realloc has given up the old block: the caller must hold the
            // new address even if a later row fails.
            list[i] = grown;
        }
    }
    // Nothing can fail in this second pass. The extra byte copies the terminating NUL.
    for (size_t i = 0; i < rows.size(); ++i)
        std::memcpy(list[i], rows[i].c_str(), rows[i].size() + 1);
    return true;
}

}  // namespace

}  // namespace qvalign

static int AlignRows(char** aLetters)
{
    using namespace qvalign;
    if (!aLetters)
        return -1;
    std::vector<std::string> input;
    for (size_t i = 0; aLetters[i]; ++i)
        input.emplace_back(aLetters[i]);
    if (input.empty())
        return 0;

    const SequenceKind kind = DetectSequenceKind(input);
    const AlignmentRows rows(std::move(input));
    std::vector<std::string> result;
    bool cancelled = false;
    if (rows.ResidueRowCount() < 2)
        result = rows.WithoutAligner();
    else if (!RunAligner(rows, kind, result, cancelled))
        return cancelled ? 0 : -1;  // the user's own cancel: nothing done, nothing to warn of

    if (!result.empty() && result.front().size() > kMaxRowLength) {
        const auto width = static_cast<unsigned long long>(result.front().size());
        Tell("The aligned sequences would be " + NumberText(width) +
             " letters long, more than the " +
             NumberText(static_cast<unsigned long long>(kMaxRowLength)) +
             " a sequence may hold; the alignment was not applied.");
        return -1;
    }
    if (!StoreRows(aLetters, result)) {
        Tell("Not enough memory for the aligned sequences.");
        return -1;
    }
    return 1;
}

// The entry: nothing thrown while aligning reaches the host.
extern "C" QV_EXPORT int DoClustalVVer2(char** aLetters)
{
    return qv::entry::Barrier(-1, [&] { return AlignRows(aLetters); });
}
