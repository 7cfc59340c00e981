// The process-wide frame pointer behind Frame() and SetFrame().
#include "frame_services.h"

namespace qv {
namespace {
FrameServices* g_frame = nullptr;
}

FrameServices* Frame()
{
    return g_frame;
}

void SetFrame(FrameServices* frame)
{
    g_frame = frame;
}

}  // namespace qv
