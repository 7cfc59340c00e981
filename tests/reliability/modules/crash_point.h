// The ways the crashing test libraries fail: a real fault of each kind the host must survive.
#pragma once

#include <cstdlib>

namespace qvt {

// A write through a null pointer the compiler cannot see (a visible one would become a trap
// instruction instead of a segmentation fault).
inline void WriteThroughNull()
{
    volatile int* volatile p = nullptr;
    *p = 1;
}

// Unbounded recursion with a large frame: overflows the stack, so the fault can only be
// handled on an alternate signal stack.
inline volatile int recursionLimit = 1 << 30;
inline int Recurse(int depth)
{
    volatile char frame[4096];
    frame[0] = static_cast<char>(depth);
    if (depth > recursionLimit)
        return 0;
    return Recurse(depth + 1) + frame[0];
}

} // namespace qvt
