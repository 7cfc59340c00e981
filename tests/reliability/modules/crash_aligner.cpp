// An aligner library whose entry overflows its stack after overwriting the texts it was given.
#include <cstring>

#include "aligner_api.h"
#include "crash_point.h"

extern "C" QV_EXPORT int DoClustalVVer2(char** texts)
{
    for (char** t = texts; *t; ++t)
        std::memset(*t, 'W', std::strlen(*t));
    return qvt::Recurse(0);
}
