// Number formatting with thousands separators and the lenient reverse parse.
#include "numbers.h"

#include <climits>
#include <string>

namespace qv {

TextString NumberToText(long value, const char* separator)
{
    // Work on the magnitude as unsigned so that the most negative value is safe.
    unsigned long magnitude =
        value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    std::string digits = std::to_string(magnitude);
    std::string sep = separator ? separator : "";
    std::string out;
    if (value < 0)
        out += '-';
    size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && n >= 4 && (n - i) % 3 == 0)
            out += sep;
        out += digits[i];
    }
    return TextString(std::move(out));
}

TextString NumberToText(int value, const char* separator)
{
    return NumberToText(static_cast<long>(value), separator);
}

long TextToNumber(const char* text, const char* separator)
{
    if (!text)
        return 0;
    TextString s(text);
    s.StripAll();
    if (separator && *separator)
        s.Replace(separator, "");
    const char* p = s.c_str();
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = (*p++ == '-');
    // Accumulate negatively: the negative range is the larger one.
    long result = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        int d = *p - '0';
        if (result < (LONG_MIN + d) / 10)
            return negative ? LONG_MIN : LONG_MAX;
        result = result * 10 - d;
    }
    if (!negative)
        return result == LONG_MIN ? LONG_MAX : -result;
    return result;
}

}  // namespace qv
