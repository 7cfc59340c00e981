// The recovery copies' writing thread: a queue of writes and removals, done in order.
#include "recovery_writer.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace qv {

RecoveryWriter::RecoveryWriter() : thread_([this] { Run(); }) {}

RecoveryWriter::~RecoveryWriter()
{
    Stop();
}

RecoveryWriter& RecoveryWriter::Instance()
{
    // Never destroyed: a window may end after the program's statics (and its copy must still go).
    // At exit the thread finishes what is queued; later jobs are done on their caller's thread.
    static RecoveryWriter* writer = [] {
        auto* w = new RecoveryWriter;
        std::atexit([] { Instance().Stop(); });
        return w;
    }();
    return *writer;
}

void RecoveryWriter::Stop()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stop_)
            return;
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

bool RecoveryWriter::DoneInline(Job job)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!stop_)
            return false;
    }
    Do(job);
    return true;
}

void RecoveryWriter::Do(Job& job)
{
    std::string error;
    if (job.snap) {
        error = WriteRecoveryCopy(job.path, *job.snap, ThisProcessOwner());
    } else if (::unlink(job.path.c_str()) != 0 && errno != ENOENT) {
        error = std::string("cannot remove ") + job.path + ": " + std::strerror(errno);
    }
    job.snap.reset();  // the texts are let go here, not under the lock
    FailureReport report;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        report = report_;
    }
    if (!error.empty() && report)
        report(job.path, error);
}

void RecoveryWriter::Write(const std::string& path, std::shared_ptr<const RecoverySnapshot> snap)
{
    if (DoneInline({path, snap}))
        return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto same = std::find_if(jobs_.begin(), jobs_.end(),
                                 [&](const Job& j) { return j.path == path && j.snap; });
        if (same != jobs_.end() && std::none_of(same, jobs_.end(), [&](const Job& j) {
                return j.path == path && !j.snap;
            }))
            same->snap = std::move(snap);
        else
            jobs_.push_back({path, std::move(snap)});
    }
    wake_.notify_all();
}

void RecoveryWriter::Remove(const std::string& path)
{
    if (DoneInline({path, nullptr}))
        return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A write still waiting for that copy need not be done at all.
        jobs_.erase(std::remove_if(jobs_.begin(), jobs_.end(),
                                   [&](const Job& j) { return j.path == path && j.snap; }),
                    jobs_.end());
        jobs_.push_back({path, nullptr});
    }
    wake_.notify_all();
}

void RecoveryWriter::Drain()
{
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void RecoveryWriter::SetFailureReport(FailureReport report)
{
    std::lock_guard<std::mutex> lock(mutex_);
    report_ = std::move(report);
}

void RecoveryWriter::Run()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (jobs_.empty()) {
            idle_.notify_all();
            return;  // stopping with nothing left
        }
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        Do(job);
        lock.lock();
        busy_ = false;
        if (jobs_.empty())
            idle_.notify_all();
    }
}

}  // namespace qv
