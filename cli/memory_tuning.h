// Allocator settings for quiravo-cli's bulk work: large blocks are reused instead of being
// returned to the system and faulted in again.
#pragma once

#include <cstddef>

namespace qv::cli {

// Called once at start-up, before any large allocation. expectedBytes is a guess of the
// memory the run will touch (0 when unknown); that much address space is prepared for
// large pages. Does nothing where the C library offers no such control.
void TuneAllocator(std::size_t expectedBytes);

}  // namespace qv::cli
