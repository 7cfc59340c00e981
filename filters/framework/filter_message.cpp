// Message boxes for plug-ins: shown by the companion filterui.so while a Qt Widgets
// application runs, written to standard error otherwise.
#include "filter_message.h"

#include <cstdio>

#include "filter_ui_link.h"

extern "C" int QvMessageBox(QvWindow owner, const char* caption, const char* text, int flags)
{
    const char* cap = caption ? caption : "";
    const char* msg = text ? text : "";
    if (const qv::filterui::Entries* ui = qv::filterui::Companion())
        if (const int answer = ui->messageBox(owner, cap, msg, flags))
            return answer;
    std::fprintf(stderr, "%s: %s\n", cap, msg);
    const int set = flags & 0x000F;
    return (set == QV_MB_YESNO || set == QV_MB_YESNOCANCEL) ? QV_IDYES : QV_IDOK;
}
