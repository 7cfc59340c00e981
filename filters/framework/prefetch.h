// Asking for memory ahead of its use, where the compiler offers a way to.
#pragma once

namespace qv {

// Asks for the cache line holding p to be read in; does nothing where the compiler has no
// builtin for it.
inline void PrefetchRead(const char* p)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(p);
#else
    (void)p;
#endif
}

}  // namespace qv
