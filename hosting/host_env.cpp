// Message and status helpers of HostEnv: numbered texts from the compiled string table.
#include "host_env.h"

#include "string_table.h"

namespace qv {

void HostEnv::Warn(int textId) const
{
    if (sink)
        sink->Message(MessageKind::Warning, textId, textId, DlgOk, LoadText(textId).c_str());
}

void HostEnv::Warn(int textId, const std::string& detail) const
{
    if (!sink)
        return;
    std::string text = LoadText(textId).c_str();
    if (!detail.empty())
        text += "\n" + detail;
    sink->Message(MessageKind::Warning, textId, textId, DlgOk, text);
}

void HostEnv::Status(int textId) const
{
    if (sink)
        sink->Status(textId, textId ? std::string(LoadText(textId).c_str()) : std::string());
}

void HostEnv::Busy(bool on) const
{
    if (sink)
        sink->Busy(on);
}

}  // namespace qv
