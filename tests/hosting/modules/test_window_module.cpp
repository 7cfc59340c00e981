// A level-2 additional-function module for the hosting tests: it logs every window message
// it receives ("create", "size", "command 1191" ...) and the tests read the log through
// TestModuleLog. QVT_WNDSTART "decline" answers -1, "zero" answers 0; QVT_KEEP_OPEN makes it
// refuse the close message.
#include <cstdlib>
#include <string>

#include "addfunc.h"

namespace {
std::string logText;
long nextInstance = 100;
int rowsSeen = 0;

std::string Env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}
}  // namespace

extern "C" {
QV_EXPORT const char* AddFuncShortDescription(void)
{
    return "Test window module";
}
QV_EXPORT int AddFuncComplexityLevel(void)
{
    return 2;
}

QV_EXPORT long AddFuncWndStart(AddFuncParams* p)
{
    const std::string how = Env("QVT_WNDSTART");
    if (how == "decline")
        return QV_ADDFUNC_DECLINED;
    if (how == "zero")
        return 0;
    rowsSeen = 0;
    while (p->seqTexts[rowsSeen])
        ++rowsSeen;
    logText += "start rows=" + std::to_string(rowsSeen) + ";";
    return nextInstance++;
}

QV_EXPORT long AddFuncWndProc(QvWindow, int message, int wParam, long lParam, long instance)
{
    const std::string inst = "@" + std::to_string(instance);
    switch (message) {
    case QV_WM_CREATE: logText += "create" + inst + ";"; return 0;
    case QV_WM_DESTROY: logText += "destroy" + inst + ";"; return 0;
    case QV_WM_SIZE:
        logText += "size " + std::to_string(lParam & 0xffff) + "x" +
                   std::to_string((lParam >> 16) & 0xffff) + ";";
        return 1;
    case QV_WM_CLOSE: logText += "close;"; return Env("QVT_KEEP_OPEN").empty() ? 1 : 0;
    case QV_WM_COMMAND: logText += "command " + std::to_string(wParam) + ";"; return 0;
    case QV_WM_KEYDOWN: logText += "key " + std::to_string(wParam) + ";"; return 0;
    case QV_WM_MDIACTIVATE: logText += "activate;"; return 1;
    default: return 1;
    }
}

// For the tests only: the messages received so far, then cleared.
QV_EXPORT const char* TestModuleLog(void)
{
    static std::string copy;
    copy = logText;
    logText.clear();
    return copy.c_str();
}
}
