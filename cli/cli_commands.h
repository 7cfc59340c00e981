// The commands of quiravo-cli (formats, convert, align, score) on the hosting core.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "alignment_doc.h"
#include "host_env.h"
#include "import_session.h"

namespace qv::cli {

enum : int { ExitOk = 0, ExitFailure = 1, ExitUsage = 2 };

// A usage error: the reason, the one-line synopsis and a pointer to --help on standard error
// (not the whole help); returns ExitUsage.
int UsageError(const std::string& what);

// A file operand: the path the filters open and the name messages and documents show (the
// same, except for a copy of standard input).
struct FileOperand {
    std::string path;
    std::string name;
    FileOperand(std::string p) : path(p), name(std::move(p)) {}  // NOLINT: a plain path
    FileOperand(std::string p, std::string n) : path(std::move(p)), name(std::move(n)) {}
};

// Lets every import keep the first MaxSeqCount sequences of a larger file (--cut), saying
// what it cut; without it such a file fails.
void AllowCut(bool allow);

int Formats(const HostEnv& env);
// Loads every library the settings name (import and export filters, additional functions,
// the aligner) as the editor would and prints where each was found; ExitFailure when one
// cannot be loaded.
int Libraries(const HostEnv& env);
// Reads in (all sequences), optionally aligns them, writes out through the chosen type. An out
// that cannot be created or replaced fails at once with "cannot write OUT: reason".
int Convert(const HostEnv& env, const FileOperand& in, const FileOperand& out,
            const std::string& type, bool align);
int Score(const HostEnv& env, const FileOperand& in, const std::string& mode);
// The export type for out (see ChooseExportType) and whether out can be written: ExitOk with
// keyIndex set, or the exit status after the usage error or the reason was reported.
int OutputTypeOrExit(const HostEnv& env, const FileOperand& out, const std::string& type,
                     int& keyIndex);

// Every sequence of in, each as read (the reason on standard error when nothing was read).
bool ImportSequences(const HostEnv& env, const FileOperand& in, ImportedSeqs& seqs);

// Every sequence of in as a document named after in; null (with the reason on standard error)
// when nothing could be read.
std::unique_ptr<AlignmentDoc> ImportDocument(const HostEnv& env, const FileOperand& in);

// The reason a file cannot be created at path or replaced there (its folder missing or not
// writable, a folder in its place), or an empty text.
std::string OutputProblem(const std::string& path);

// The [SaveSequences] key index for an explicit type (file-type text or extension) or, with
// type empty, for the output name's extension. -1 when none fits.
int ChooseExportType(const std::string& settingsPath, const std::string& type,
                     const std::string& outName);

// True when path ends in ext (".pdf", any case).
bool HasExtension(const std::string& path, const char* ext);

}  // namespace qv::cli
