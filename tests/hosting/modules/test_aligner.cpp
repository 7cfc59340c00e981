// Stand-in aligners for the hosting tests: QVT_ALIGN_FAIL returns -1 without touching the
// texts; otherwise (also in QVT_UPPER_ENTRY, exported as DOCLUSTALVVER2) every text grows by two gaps at its end (through realloc, as the
// contract allows), so the put-back of a wider region can be checked.
#include <cstdlib>
#include <cstring>

#include "aligner_api.h"

#ifdef QVT_UPPER_ENTRY
// Exported in upper case only, as libraries of the old platform did.
extern "C" QV_EXPORT int DOCLUSTALVVER2(char** aLetters)
#else
extern "C" QV_EXPORT int DoClustalVVer2(char** aLetters)
#endif
{
#ifdef QVT_ALIGN_FAIL
    (void)aLetters;
    return -1;
#else
    for (char** p = aLetters; *p; ++p) {
        const size_t n = std::strlen(*p);
        char* grown = static_cast<char*>(std::realloc(*p, n + 3));
        if (!grown)
            return -1;
        std::memcpy(grown + n, "--", 3);
        *p = grown;
    }
    return 1;
#endif
}
