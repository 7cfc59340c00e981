/* The one rule for numbered placeholders in message texts, shared by the program's string
   table and the plug-ins' own texts: "%1".."%9" replaced by the arguments in one pass
   (argument text is not expanded again); a placeholder whose argument is missing stays. */
#ifndef QV_PLACEHOLDER_TEXT_H
#define QV_PLACEHOLDER_TEXT_H

#ifdef __cplusplus

#include <cstddef>
#include <string>

namespace qv {

// text with "%N" replaced by args[N - 1] for N <= count (null args leave "%N"); null text
// gives the empty text.
inline std::string ExpandPlaceholders(const char* text, const char* const* args, int count)
{
    std::string out;
    for (const char* p = text; p && *p; ++p) {
        const int n = p[0] == '%' && p[1] >= '1' && p[1] <= '9' ? p[1] - '0' : 0;
        if (n > 0 && n <= count && args[n - 1]) {
            out += args[n - 1];
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

}  // namespace qv

#endif

#endif
