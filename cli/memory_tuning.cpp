// Allocator tuning for quiravo-cli. A conversion allocates a few blocks of the size of the
// file (the reader's letters, the host's copy, the writer's output groups) and frees them
// again; by default each is mapped afresh and every 4 KB page costs a fault, which on
// virtual machines dominates the run. Here the blocks come from one heap that is never
// trimmed, so a freed block is reused, and the heap's free space is marked for transparent
// huge pages, so touching it faults once per 2 MB.
#include "memory_tuning.h"

#include "large_block.h"

#if defined(__GLIBC__) && defined(__linux__)
#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#endif

namespace qv::cli {

#if defined(__GLIBC__) && defined(__linux__)

void TuneAllocator(std::size_t expectedBytes)
{
    // The largest threshold glibc accepts: blocks up to 32 MB come from the heap.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    if (expectedBytes == 0)
        return;
    // Grow the heap once by the expected amount (address space only: nothing is touched),
    // then mark the new part for huge pages and give it back to malloc's free space.
    const std::size_t reserve = (expectedBytes + kHugePage - 1) / kHugePage * kHugePage + kHugePage;
    mallopt(M_TOP_PAD,
            static_cast<int>(reserve > (std::size_t(1) << 30) ? std::size_t(1) << 30 : reserve));
    auto* before = static_cast<char*>(::sbrk(0));
    // volatile: the compiler may drop an unused malloc/free pair.
    void* volatile block = std::malloc(1 << 20);
    std::free(block);
    auto* after = static_cast<char*>(::sbrk(0));
    mallopt(M_TOP_PAD, 128 << 10);  // glibc's default again
    if (before == reinterpret_cast<char*>(-1) || after <= before)
        return;
    AdviseHugePages(before, static_cast<std::size_t>(after - before));
}

#else

void TuneAllocator(std::size_t) {}

#endif

}  // namespace qv::cli
