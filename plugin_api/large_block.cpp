// Large letter blocks: huge-page allocation and the thread that faults a block's pages in.
#include "large_block.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace qv {

char* AllocateLargeBlock(std::size_t bytes)
{
#if defined(__linux__)
    if (bytes >= kHugePage) {
        const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        auto* p = static_cast<char*>(std::aligned_alloc(kHugePage, rounded));
        if (p)
            ::madvise(p, rounded, MADV_HUGEPAGE);
        return p;
    }
#endif
    return static_cast<char*>(std::malloc(bytes));
}

void AdviseHugePages(void* begin, std::size_t bytes)
{
#if defined(__linux__)
    const auto from = reinterpret_cast<std::uintptr_t>(begin);
    const auto lo = (from + kHugePage - 1) / kHugePage * kHugePage;
    const auto hi = (from + bytes) / kHugePage * kHugePage;
    if (hi > lo)
        ::madvise(reinterpret_cast<void*>(lo), hi - lo, MADV_HUGEPAGE);
#endif
}

void LargeBlock::FreeDeleter::operator()(char* p) const
{
    std::free(p);
}

void LargeBlock::Prepare(std::size_t bytes)
{
    Reset();
    data_.reset(AllocateLargeBlock(bytes));
    if (!data_)
        return;
    capacity_ = bytes;
    // Before the writer says how much it needs, three quarters: the letters are nearly all of
    // a FASTA file but some two thirds of an MSF file, whose block would otherwise be cleared
    // in vain.
    prepareLimit_.store(bytes - bytes / 4);
    prepareMode_.store(kWritingPages);
    volatile char* base = data_.get();
    try {
        preparing_ = std::thread([this, base] {
            constexpr std::size_t kPage = 4096, kStep = kHugePage;
            std::size_t at = 0;
            // Until the writer begins, a byte is written into every page, which has the
            // kernel map and clear it: plain page faults, unlike an madvise that populates a
            // range, do not hold the lock of the whole address space that the main thread's
            // own allocations need while Qt starts.
            while (at < prepareLimit_.load() && prepareMode_.load() == kWritingPages) {
                const std::size_t n = std::min(kStep, capacity_ - at);
                for (std::size_t p = 0; p < n; p += kPage)
                    base[at + p] = 0;
                at += n;
            }
            // Then wait for the writer, which tells how much of the block it needs.
            for (int mode = prepareMode_.load(); mode == kWritingPages; mode = prepareMode_.load())
                prepareMode_.wait(kWritingPages);
            int asked = kWriterAsked;
            if (prepareMode_.compare_exchange_strong(asked, kPopulating))
                prepareMode_.notify_all();
            // Writing would now meet the writer: MADV_POPULATE_WRITE maps cleared pages only
            // where there are none and never changes a byte, so the writer finds them ready.
            while (at < prepareLimit_.load() && prepareMode_.load() == kPopulating) {
                const std::size_t n = std::min(kStep, capacity_ - at);
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
                if (::madvise(const_cast<char*>(base) + at, n, MADV_POPULATE_WRITE) != 0)
#endif
                    break;  // not supported, or no memory: the writer faults its own pages
                at += n;
            }
            prepareMode_.store(kDone);
            prepareMode_.notify_all();
        });
    } catch (...) {
        prepareMode_.store(kDone);  // no thread: the block is filled as it would have been
    }
}

void LargeBlock::WriteBegins(std::size_t bytes)
{
    prepareLimit_.store(std::min(bytes, capacity_));
    int mode = kWritingPages;
    if (!prepareMode_.compare_exchange_strong(mode, kWriterAsked))
        return;  // no thread, or one already past its page writing
    prepareMode_.notify_all();
    // The thread finishes the step it is writing, then answers.
    for (mode = prepareMode_.load(); mode == kWriterAsked; mode = prepareMode_.load())
        prepareMode_.wait(kWriterAsked);
}

void LargeBlock::StopPreparing()
{
    prepareLimit_.store(0);
    if (preparing_.joinable()) {
        prepareMode_.store(kStopping);
        prepareMode_.notify_all();
        preparing_.join();
    }
    prepareMode_.store(kDone);
}

void LargeBlock::Grow(std::size_t bytes, std::size_t keep)
{
    StopPreparing();
    std::unique_ptr<char, FreeDeleter> bigger(AllocateLargeBlock(bytes));
    if (!bigger)
        throw std::bad_alloc();
    if (keep)
        std::memcpy(bigger.get(), data_.get(), keep);
    data_ = std::move(bigger);
    capacity_ = bytes;
}

void LargeBlock::ReleaseBeyond(std::size_t used)
{
    StopPreparing();
#if defined(__linux__)
    const std::size_t keep = (used + kHugePage - 1) / kHugePage * kHugePage;
    // Only a block of whole huge pages (from AllocateLargeBlock) is cut, and only past its
    // first used bytes.
    if (capacity_ >= kHugePage && keep < capacity_ &&
        reinterpret_cast<std::uintptr_t>(data_.get()) % kHugePage == 0)
        ::madvise(data_.get() + keep, capacity_ - keep, MADV_DONTNEED);
#endif
}

void LargeBlock::Reset()
{
    StopPreparing();
    data_.reset();
    capacity_ = 0;
}

}  // namespace qv
