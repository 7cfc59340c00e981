// An additional-function module that crashes: as a dialog module (level 1) it scribbles over
// the rows it was given, frees a name and then writes through a null pointer; as a window
// module (level 2, QVT_WINDOW_MODULE) it opens its window and crashes on the first command;
// with QVT_CRASH_IN_DESCRIPTION already its short description aborts.
#include <cstdlib>
#include <cstring>

#include "addfunc.h"
#include "crash_point.h"

extern "C" {
QV_EXPORT const char* AddFuncShortDescription(void)
{
#ifdef QVT_CRASH_IN_DESCRIPTION
    std::abort();
#endif
    return "Crash test module";
}
QV_EXPORT const char* AddFuncLongDescription(void)
{
    return "Crashes on purpose";
}
QV_EXPORT const char* AddFuncMenuName(void)
{
    return "Crash";
}

#ifndef QVT_WINDOW_MODULE
QV_EXPORT int AddFuncComplexityLevel(void)
{
    return 1;
}

QV_EXPORT int AddFuncStart(AddFuncParams* p)
{
    for (char** t = p->seqTexts; *t; ++t)
        std::memset(*t, 'W', std::strlen(*t));
    std::free(p->seqNames[0]);
    p->seqNames[0] = nullptr;
    p->cursorPos = 99999;
    qvt::WriteThroughNull();
    return 1;
}
#else
QV_EXPORT int AddFuncComplexityLevel(void)
{
    return 2;
}

QV_EXPORT long AddFuncWndStart(AddFuncParams*)
{
    return 42;
}

QV_EXPORT long AddFuncWndProc(QvWindow, int message, int, long, long)
{
    if (message == QV_WM_COMMAND)
        qvt::WriteThroughNull();
    return 1;
}
#endif
}
