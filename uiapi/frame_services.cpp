// The process-wide pointer to the frame window's services.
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
