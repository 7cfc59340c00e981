// Lookup in the compiled string table and placeholder replacement.
#include "string_table.h"

#include <algorithm>

#include "placeholder_text.h"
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
    const char* args[9] = {a1, a2, a3, a4, a5, a6, a7, a8, a9};
    return TextString(ExpandPlaceholders(text, args, 9));
}

}  // namespace qv
