// The one allocator of large letter blocks, shared by the host's import, the readers' block
// formats and quiravo-cli: blocks from 2 MB on are aligned for and marked with transparent huge
// pages, and a block can have its pages faulted in by a second thread before it is written.
// Standard library and POSIX only.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <thread>

namespace qv {

inline constexpr std::size_t kHugePage = std::size_t(2) << 20;

// A block of at least bytes, not cleared, or null when memory ran out; from kHugePage on it is
// rounded up to whole huge pages, aligned to them and marked for them, so filling 100 MB of
// letters costs some fifty page faults instead of twenty-five thousand. Freed with std::free.
char* AllocateLargeBlock(std::size_t bytes);

// Marks the whole huge pages inside [begin, begin + bytes) for transparent huge pages.
void AdviseHugePages(void* begin, std::size_t bytes);

// A large block owned with its optional preparing thread.
class LargeBlock {
public:
    LargeBlock() = default;
    LargeBlock(const LargeBlock&) = delete;
    LargeBlock& operator=(const LargeBlock&) = delete;
    ~LargeBlock() { StopPreparing(); }

    char* Data() const { return data_.get(); }
    std::size_t Capacity() const { return capacity_; }

    // Replaces the block by an empty one of bytes and has a second thread fault its pages in
    // (the kernel clears each) while the caller does other work, and on while the block is
    // written, so that clearing fresh memory runs beside that work. Until WriteBegins it
    // prepares three quarters of the block. Without memory the block stays empty; without a
    // thread nothing more happens.
    void Prepare(std::size_t bytes);
    // The first bytes of the block are about to be written: the thread stops writing into
    // pages (it would meet the writer) and only maps the pages still missing up to bytes.
    // Returns once the thread no longer writes.
    void WriteBegins(std::size_t bytes);
    // Waits for the preparing thread to end.
    void StopPreparing();
    // A new block of bytes holding the first keep bytes of this one; throws std::bad_alloc.
    void Grow(std::size_t bytes, std::size_t keep);
    // Gives back the whole huge pages of the block beyond its first used bytes.
    void ReleaseBeyond(std::size_t used);
    // Frees the block.
    void Reset();

private:
    struct FreeDeleter {
        void operator()(char* p) const;
    };
    std::unique_ptr<char, FreeDeleter> data_;
    std::size_t capacity_ = 0;

    // The preparing thread, how far into the block it may still go, and how it prepares.
    enum PrepareMode : int { kWritingPages, kWriterAsked, kPopulating, kStopping, kDone };
    std::thread preparing_;
    std::atomic<std::size_t> prepareLimit_{0};
    std::atomic<int> prepareMode_{kDone};
};

}  // namespace qv
