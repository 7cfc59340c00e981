// Paste of arbitrary clipboard text into a small document at a cursor chosen by the input,
// followed by Undo; the document must stay within its capacities.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "alignment_doc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    qv::AlignmentDoc doc(std::vector<std::string>{"MKV-LAAG--", "MKVQLA-GHW", "", "-KVELAAGHW"},
                         std::vector<std::string>{"alpha", "beta", "empty", "gamma"});
    // The first two bytes move the cursor and switch insertion; the rest is the clipboard text.
    doc.SetInsertEnable(data[0] >> 7);
    doc.MoveCursor(data[0] % 16, data[1] % 6);
    const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);
    doc.Paste(text);
    if (doc.nSeqCount() != 4)
        std::abort();
    for (int r = 0; r < doc.nSeqCount(); ++r)
        if (static_cast<int>(doc.Entry(r).sLetters.str().size()) > qv::MaxSeqLength)
            std::abort();
    doc.Undo();
    return 0;
}
