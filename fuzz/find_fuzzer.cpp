// Regular-expression Find: the input is a pattern, a NUL, then text. The pattern goes to the
// library's SetExpression/FindExpression on the text, and to the document search (plain and
// regular, both directions) over the text's lines as rows.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "alignment_doc.h"
#include "find_next.h"
#include "regexp_api.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    const std::string pattern = input.substr(0, split);
    const std::string text = split == std::string::npos ? std::string() : input.substr(split + 1);
    const std::string ctext(text.c_str());  // the library sees text up to its first NUL

    if (SetExpression(pattern.c_str()) == 1) {
        int length = -1;
        const int at = FindExpression(ctext.c_str(), &length);
        if (at >= 0 && (length < 1 || static_cast<size_t>(at) + length > ctext.size()))
            std::abort();
    }

    std::vector<std::string> rows;
    size_t from = 0;
    while (from <= ctext.size() && rows.size() < 8) {
        const size_t nl = ctext.find('\n', from);
        rows.push_back(ctext.substr(from, nl == std::string::npos ? std::string::npos : nl - from));
        if (nl == std::string::npos)
            break;
        from = nl + 1;
    }
    qv::AlignmentDoc doc(rows, std::vector<std::string>(rows.size(), "row"));
    const qv::RegexEntries regex{SetExpression, FindExpression};
    for (int flags = 0; flags < 8; ++flags) {
        qv::FindOptions opt;
        opt.forward = flags & 1;
        opt.regularExpression = flags & 2;
        opt.ignoreGaps = flags & 4;
        const qv::FindHit hit = qv::FindInDoc(doc, pattern, opt, regex);
        if (hit.found &&
            (hit.row < 0 || hit.row >= doc.nSeqCount() || hit.start < 0 || hit.end <= hit.start ||
             hit.end > static_cast<int>(doc.Entry(hit.row).sLetters.str().size())))
            std::abort();
    }
    qv::FindNext(doc, pattern, qv::FindOptions{}, regex);
    return 0;
}
