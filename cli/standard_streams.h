// "-" as quiravo-cli's IN and OUT: standard input copied once into a private file the filters
// can open by name (and reopen), output written to a private file and then sent to standard
// output; and the final check that standard output took everything.
#pragma once

#include <string>

namespace qv::cli {

// A folder under $TMPDIR (or /tmp) only this user can enter (mode 0700), holding the copy of
// standard input and the output bound for standard output. It is removed with its files when
// the object goes and, on Linux, also when a signal (even SIGKILL) ends the program meanwhile.
// Made while the program has one thread (a watcher process is forked).
class StreamFolder {
public:
    StreamFolder() = default;
    StreamFolder(const StreamFolder&) = delete;
    StreamFolder& operator=(const StreamFolder&) = delete;
    ~StreamFolder();

    // Copies all of standard input into a new file (mode 0600) and returns its path; empty,
    // with the reason on standard error, when that fails.
    std::string CopyStandardInput();
    // The path of a file to write in place of standard output (ext such as ".pdf" or ""); empty
    // with the reason on standard error when the folder cannot be made.
    std::string OutputFile(const std::string& ext);
    // Sends the file OutputFile made to standard output; false with the reason on standard
    // error when it cannot be read.
    bool SendOutput() const;

private:
    bool Create();
    std::string File(const std::string& name) const;
    std::string path_, output_;
};

// The name messages use for IN or OUT given as "-".
inline const char* const StandardInputName = "standard input";
inline const char* const StandardOutputName = "standard output";

// Flushes and closes standard output. Returns status, or ExitFailure with a message when
// anything written to standard output was lost (a full disk, a closed descriptor).
int FinishStandardOutput(int status);

}  // namespace qv::cli
