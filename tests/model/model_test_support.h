// Test helpers: a window stand-in that records what the document asks of it, and builders.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "alignment_doc.h"

namespace qvtest {

struct RecordingObserver : qv::DocObserver {
    std::vector<int> messages;
    std::vector<std::pair<int, qv::ButtonState>> buttons;
    int clipboardCopies = 0;
    int repaintsAll = 0;
    int caretsDestroyed = 0;
    std::vector<int> statusTexts;
    std::vector<bool> waitCursor;

    void ShowMessage(int id) override { messages.push_back(id); }
    void SetButton(int id, qv::ButtonState s) override { buttons.emplace_back(id, s); }
    void CopySelectionToClipboard() override { ++clipboardCopies; }
    void InvalidateAll() override { ++repaintsAll; }
    void DestroyCaret() override { ++caretsDestroyed; }
    void ShowStatusText(int id) override { statusTexts.push_back(id); }
    void SetWaitCursor(bool on) override { waitCursor.push_back(on); }
    // Last state the document gave a toolbar button, or -1 when it never set it.
    int LastButton(int id) const
    {
        for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
            if (it->first == id)
                return static_cast<int>(it->second);
        return -1;
    }
};

inline std::vector<std::string> Letters(const qv::AlignmentDoc& d)
{
    std::vector<std::string> v;
    for (int r = 0; r < d.nSeqCount(); ++r)
        v.push_back(d.Entry(r).sLetters.str());
    return v;
}

inline std::vector<std::string> Names(const qv::AlignmentDoc& d)
{
    std::vector<std::string> v;
    for (int r = 0; r < d.nSeqCount(); ++r)
        v.push_back(d.Entry(r).sName.str());
    return v;
}

// Names default to s0, s1, ...
inline std::vector<std::string> DefaultNames(size_t n)
{
    std::vector<std::string> v;
    for (size_t i = 0; i < n; ++i)
        v.push_back("s" + std::to_string(i));
    return v;
}

}  // namespace qvtest
