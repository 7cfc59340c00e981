// Lookup in the compiled string table and placeholder replacement.
#include "string_table.h"

#include <algorithm>

#include "string_table_data.h"

namespace qv {

const char* TextOf(int id)
{
    using detail::kStringTable;
    using detail::StringTableEntry;
    const StringTableEntry* end = kStringTable + detail::kStringTableSize;
    const StringTableEntry* it = std::lower_bound(
        kStringTable, end, id, [](const StringTableEntry& e, int v) { return e.id < v; });
    return (it != end && it->id == id) ? it->text : nullptr;
}

bool HasText(int id)
{
    return TextOf(id) != nullptr;
}

TextString LoadText(int id, const char* a1, const char* a2, const char* a3, const char* a4,
                    const char* a5, const char* a6, const char* a7, const char* a8, const char* a9)
{
    return FormatText(TextOf(id), a1, a2, a3, a4, a5, a6, a7, a8, a9);
}

TextString FormatText(const char* text, const char* a1, const char* a2, const char* a3,
                      const char* a4, const char* a5, const char* a6, const char* a7,
                      const char* a8, const char* a9)
{
    if (!text)
        return TextString();
    const char* args[9] = {a1, a2, a3, a4, a5, a6, a7, a8, a9};
    TextString out;
    for (const char* p = text; *p; ++p) {
        if (p[0] == '%' && p[1] >= '1' && p[1] <= '9' && args[p[1] - '1']) {
            out.Append(args[p[1] - '1']);
            ++p;
        } else {
            out.Append(*p);
        }
    }
    return out;
}

}  // namespace qv
