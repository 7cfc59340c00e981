// The worker team: a generation counter starts every worker on the job, a count of busy
// workers tells the caller when the last one is done.
#include "worker_team.h"

#include <algorithm>

namespace qv::tree {

WorkerTeam::WorkerTeam(int parts) : parts_(std::max(1, parts))
{
    for (int p = 1; p < parts_; ++p)
        threads_.emplace_back([this, p] { Work(p); });
}

WorkerTeam::~WorkerTeam()
{
    {
        std::lock_guard<std::mutex> lock(m_);
        quit_ = true;
    }
    start_.notify_all();
    for (std::thread& t : threads_)
        t.join();
}

void WorkerTeam::Run(const std::function<void(int part)>& job)
{
    {
        std::lock_guard<std::mutex> lock(m_);
        job_ = &job;
        busy_ = parts_ - 1;
        ++generation_;
    }
    start_.notify_all();
    job(0);
    std::unique_lock<std::mutex> lock(m_);
    done_.wait(lock, [this] { return busy_ == 0; });
    job_ = nullptr;
}

void WorkerTeam::Work(int part)
{
    long long seen = 0;
    while (true) {
        const std::function<void(int)>* job = nullptr;
        {
            std::unique_lock<std::mutex> lock(m_);
            start_.wait(lock, [&] { return quit_ || generation_ != seen; });
            if (quit_)
                return;
            seen = generation_;
            job = job_;
        }
        (*job)(part);
        std::lock_guard<std::mutex> lock(m_);
        if (--busy_ == 0)
            done_.notify_one();
    }
}

}  // namespace qv::tree
