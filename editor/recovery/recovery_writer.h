// RecoveryWriter: the thread that writes and removes recovery copies, so that no disk work
// happens on the interface thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "recovery_copy.h"

namespace qv {

class RecoveryWriter {
public:
    // Called on the writer's thread after each write that failed (path, reason).
    using FailureReport = std::function<void(const std::string& path, const std::string& reason)>;

    RecoveryWriter();
    ~RecoveryWriter();  // Stop()
    RecoveryWriter(const RecoveryWriter&) = delete;
    RecoveryWriter& operator=(const RecoveryWriter&) = delete;

    // The one writer of the program.
    static RecoveryWriter& Instance();

    // Queues a write of snap to path; a write of the same path still waiting is replaced, so
    // only the latest state is written.
    void Write(const std::string& path, std::shared_ptr<const RecoverySnapshot> snap);
    // Queues the removal of path (after any write of it queued before).
    void Remove(const std::string& path);
    // Waits until everything queued so far is done.
    void Drain();
    void SetFailureReport(FailureReport report);
    // Finishes what is queued and ends the thread; later writes and removals are done at once
    // on the caller's thread.
    void Stop();

private:
    struct Job {
        std::string path;
        std::shared_ptr<const RecoverySnapshot> snap;  // null: remove
    };
    void Run();
    void Do(Job& job);
    bool DoneInline(Job job);  // true when stopped and the job was done here

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stop_ = false;
    FailureReport report_;
    std::thread thread_;
};

}  // namespace qv
