// The ways the crashing test libraries fail: a real fault of each kind the host must survive.
// The sanitizers are kept out of these functions, so that a sanitizer build meets the fault
// itself rather than a report of it.
#pragma once

#include <cstdlib>

#if defined(__GNUC__)
#define QVT_NO_SANITIZE __attribute__((no_sanitize("address", "undefined"), noinline))
#else
#define QVT_NO_SANITIZE
#endif

namespace qvt {

// A write through a null pointer the compiler cannot see (a visible one would become a trap
// instruction instead of a segmentation fault).
QVT_NO_SANITIZE inline void WriteThroughNull()
{
    volatile int* volatile p = nullptr;
    *p = 1;
}

// An integer division by zero with operands the compiler cannot fold.
inline volatile int numerator = 100;
inline volatile int zero = 0;
inline volatile int quotient = 0;
QVT_NO_SANITIZE inline void DivideByZero()
{
    quotient = numerator / zero;
}

// Unbounded recursion with a large frame: overflows the stack, so the fault can only be
// handled on an alternate signal stack.
inline volatile int recursionLimit = 1 << 30;
QVT_NO_SANITIZE inline int Recurse(int depth)
{
    volatile char frame[4096];
    frame[0] = static_cast<char>(depth);
    if (depth > recursionLimit)
        return 0;
    return Recurse(depth + 1) + frame[0];
}

}  // namespace qvt
