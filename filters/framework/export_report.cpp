// The per-save report of changed names and letters and the save's style.
#include "export_report.h"

#include <algorithm>

namespace qv::exportframe {

namespace {

// Lets formatting code note its changes and read the save's style without being handed either: two
// thread-local pointers lead to them. SaveScope borrows both objects, so they must outlive it, and
// puts the former pair back at its end, so nested scopes must end in reverse order.
thread_local SaveReport* tCurrentReport = nullptr;
thread_local const SaveStyle* tCurrentStyle = nullptr;

// An example as the warning quotes it: control characters shown as blanks, long ones cut.
std::string Quoted(std::string_view s)
{
    constexpr std::size_t kLongest = 60;
    std::string out = "\"";
    for (std::size_t i = 0; i < s.size() && i < kLongest; ++i)
        out += static_cast<unsigned char>(s[i]) < 0x20 ? ' ' : s[i];
    if (s.size() > kLongest)
        out += "...";
    return out + "\"";
}

}  // namespace

void SaveReport::Note(std::string_view what, std::string_view before, std::string_view after)
{
    auto it =
        std::find_if(kinds_.begin(), kinds_.end(), [&](const Kind& k) { return k.what == what; });
    if (it == kinds_.end()) {
        // The count starts at 0 because the shared increment below adds this first change. Keeping
        // 200 bytes, more than the 60 Quoted shows, leaves its "..." on a cut example.
        kinds_.push_back({std::string(what), 0, std::string(before.substr(0, 200)),
                          std::string(after.substr(0, 200))});
        // push_back may move the elements, so the iterator is taken anew.
        it = kinds_.end() - 1;
    }
    ++it->count;
}

std::string SaveReport::Text() const
{
    std::string text;
    for (const Kind& k : kinds_) {
        if (!text.empty())
            text += "; ";
        text += k.what + ": " + std::to_string(k.count) + " (first " + Quoted(k.before);
        if (!k.after.empty())
            text += " written as " + Quoted(k.after);
        text += ")";
    }
    return text;
}

SaveReport& CurrentReport()
{
    // One per thread, so stray notes need no lock.
    static thread_local SaveReport unread;
    return tCurrentReport ? *tCurrentReport : unread;
}

const SaveStyle& CurrentStyle()
{
    static const SaveStyle standard;
    return tCurrentStyle ? *tCurrentStyle : standard;
}

// The initializers save the former pointers before the body replaces them.
SaveScope::SaveScope(SaveReport& report, const SaveStyle& style)
    : report_(tCurrentReport), style_(tCurrentStyle)
{
    tCurrentReport = &report;
    tCurrentStyle = &style;
}

SaveScope::~SaveScope()
{
    tCurrentReport = report_;
    tCurrentStyle = style_;
}

}  // namespace qv::exportframe
