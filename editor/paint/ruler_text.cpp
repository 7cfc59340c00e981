// Builds the ruler line text.
#include "ruler_text.h"

namespace qv {

std::string RulerText(int first, int last)
{
    std::string s;
    if (last > first)
        s.reserve(size_t(last - first) + 6);
    int p = first;
    if (first % 2 != 0) {
        s += ' ';
        p = first + 1;
    }
    while (p < last) {
        if (p % 10 != 0) {
            s += ". ";
            p += 2;
            continue;
        }
        s += std::to_string(p);
        if (p < 100) {
            p += 2;
        } else if (p < 1000) {
            s += ' ';
            p += 4;
        } else if (p < 10000) {
            p += 4;
        } else {
            // Five digits and a blank: the next position is even again.
            s += ' ';
            p += 6;
        }
    }
    return s;
}

}  // namespace qv
