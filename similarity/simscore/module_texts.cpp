// Messages of the similarity module, through the plug-in message box (standard error without
// a GUI).
#include "module_texts.h"

#include "filter_message.h"

namespace qv::sim {

void ShowOutOfMemory(void* owner)
{
    QvMessageBox(owner, kOutOfMemoryCaption, kOutOfMemoryText, QV_MB_OK | QV_MB_ICONSTOP);
}

void ShowTruncated(void* owner)
{
    QvMessageBox(owner, kTruncatedCaption, kTruncatedText, QV_MB_OK);
}

}  // namespace qv::sim
