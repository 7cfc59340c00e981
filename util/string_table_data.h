// The compiled string table: id and text pairs sorted by id, generated at build time from
// resources/strings/strings.txt. Private to qv_util; use string_table.h.
#pragma once

namespace qv::detail {

struct StringTableEntry {
    int id;
    const char* text;
};

extern const StringTableEntry kStringTable[];
extern const int kStringTableSize;

}  // namespace qv::detail
