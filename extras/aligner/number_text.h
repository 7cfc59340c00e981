// Decimal text of a number. std::to_string would give this library GNU-unique symbols,
// which keep it loaded forever; the editor unloads it after every alignment.
#pragma once

#include <cstdio>
#include <string>

namespace qvalign {

inline std::string NumberText(unsigned long long n)
{
    char buf[24];
    std::snprintf(buf, sizeof buf, "%llu", n);
    return buf;
}

inline std::string NumberText(int n)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", n);
    return buf;
}

}  // namespace qvalign
