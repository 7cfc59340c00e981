// Runs one outside program without a shell: its own process group, standard input from
// /dev/null, standard output and error into files; polled, never blocking the caller. The
// program and every process it starts end with the caller, however the caller ends (even by
// SIGKILL), and then a folder named at the start is removed.
#pragma once

#include <string>
#include <vector>

namespace qvalign {

class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // A child still running when this object goes is killed and reaped.
    ~ChildProcess();

    // Starts argv[0] (looked up on PATH when it holds no "/"). Returns false with error set
    // when it cannot be started (for example when the program does not exist); missing is then
    // true when no such program was found. ownedFolder (may be empty) is removed with all in
    // it should the calling thread end while the program runs. Call from a thread that lives
    // as long as the program should (the main thread): its end ends the program.
    bool Start(const std::vector<std::string>& argv, const std::string& stdoutPath,
               const std::string& stderrPath, const std::string& ownedFolder, std::string& error,
               bool& missing);

    // True once the program has ended; its exit is then in ExitedNormally and ExitCode.
    bool Finished();

    // Kills the program together with every process it started, and reaps it.
    void Kill();

    bool ExitedNormally() const { return exitedNormally_; }
    int ExitCode() const { return exitCode_; }

private:
    long pid_ = -1;            // the guard process that waits for the program (POSIX)
    void* process_ = nullptr;  // the QProcess where posix_spawn does not exist
    bool running_ = false;
    bool exitedNormally_ = false;
    int exitCode_ = -1;
};

}  // namespace qvalign
