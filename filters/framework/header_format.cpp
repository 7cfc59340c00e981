// The entry scan of the header-line formats. While it steps from header to header it also
// counts the letters between them, so the longest entry is known without another pass.
#include "header_format.h"

#include "text_tools.h"

#include <algorithm>
#include <cstring>

namespace qv::reader {

bool HeaderFormat::RewindFile(LineReader& in)
{
    return in.Seek(0) && in.ReadLine();
}

namespace {

// Notes in firstNul where bytes, which begin at offset `at` of the file, hold the first NUL.
void NoteNul(std::string_view bytes, std::uint64_t at, std::uint64_t& firstNul)
{
    if (firstNul != UINT64_MAX)
        return;
    if (const void* nul = std::memchr(bytes.data(), '\0', bytes.size()))
        firstNul = at + static_cast<std::uint64_t>(static_cast<const char*>(nul) - bytes.data());
}

}  // namespace

ScanResult HeaderFormat::Scan(LineReader& in, bool forDialog, ScanOutput& out)
{
    out = ScanOutput{};
    scanComplete_ = false;
    longestBody_ = 0;
    withoutLetters_.clear();
    // Lines before the first header (comments of a PIR file) belong to no entry.
    if (!RewindFile(in))
        return ScanResult::Complete;
    while (!IsHeaderLine(in.Line())) {
        NoteNul(in.Line(), in.LineOffset(), out.firstNul);
        if (!in.ReadLine())
            return ScanResult::Complete;
    }
    std::string listName;
    for (;;) {
        EntryRef e;
        e.offset = in.LineOffset();
        NoteNul(in.Line(), e.offset, out.firstNul);
        if (!EntryNames(in.Line(), forDialog, listName, e.name))
            return ScanResult::NoName;
        out.entries.push_back(std::move(e));
        if (forDialog)
            out.listNames.push_back(listName);
        std::size_t body = 0;
        std::uint64_t at = in.NextOffset();
        const bool more = in.SkipToLineStart(kHeaderChar, [&](std::string_view s) {
            body += CountLetters(s);
            NoteNul(s, at, out.firstNul);
            at += s.size();
        }) && in.ReadLine();
        longestBody_ = std::max(longestBody_, body);
        if (body == 0)
            withoutLetters_.push_back(static_cast<int>(out.entries.size() - 1));
        if (!more)
            break;
    }
    scanComplete_ = true;
    return ScanResult::Complete;
}

int HeaderFormat::EntryWithoutLetters(const std::vector<int>& chosen) const
{
    for (int e : withoutLetters_)
        if (std::binary_search(chosen.begin(), chosen.end(), e))
            return e;
    return -1;
}

}  // namespace qv::reader
