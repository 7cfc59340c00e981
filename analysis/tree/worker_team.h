// A fixed team of worker threads that run one job in parts, again and again, without starting
// threads each time: the joins of a large tree call it twice per join.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace qv::tree {

class WorkerTeam {
public:
    // parts threads in all: the caller and parts - 1 workers (at least 1 part).
    explicit WorkerTeam(int parts);
    ~WorkerTeam();
    WorkerTeam(const WorkerTeam&) = delete;
    WorkerTeam& operator=(const WorkerTeam&) = delete;

    int Parts() const { return parts_; }
    // Runs job(part) for every part 0..Parts()-1 at once (part 0 on the calling thread) and
    // returns when all are done.
    void Run(const std::function<void(int part)>& job);

private:
    void Work(int part);

    int parts_;
    std::vector<std::thread> threads_;
    std::mutex m_;
    std::condition_variable start_, done_;
    const std::function<void(int)>* job_ = nullptr;
    long long generation_ = 0;
    int busy_ = 0;
    bool quit_ = false;
};

}  // namespace qv::tree
