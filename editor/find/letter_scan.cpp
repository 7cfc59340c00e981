// Case-insensitive substring search and letter tests over row text. The substring search
// compares the needle's first and last letter at sixteen positions at once and checks the
// letters between only where both agree, so a row is read about once.
#include "letter_scan.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv {
namespace {

// The other case of a folded letter, or the character itself when it has none.
char OtherCase(char folded)
{
    return folded >= 'A' && folded <= 'Z' ? char(folded - 'A' + 'a') : folded;
}

bool MiddleMatches(const char* at, std::string_view needle)
{
    for (size_t j = 1; j + 1 < needle.size(); ++j)
        if (FoldLetter(at[j]) != needle[j])
            return false;
    return true;
}

}  // namespace

size_t FindFolded(std::string_view hay, std::string_view needle)
{
    const size_t n = needle.size();
    if (n == 0)
        return 0;
    if (n > hay.size())
        return std::string_view::npos;
    const size_t lastStart = hay.size() - n;  // the last index where needle can begin
    const char* h = hay.data();
    const char firstU = needle[0], firstL = OtherCase(firstU);
    const char lastU = needle[n - 1], lastL = OtherCase(lastU);
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i fu = _mm_set1_epi8(firstU), fl = _mm_set1_epi8(firstL);
    const __m128i lu = _mm_set1_epi8(lastU), ll = _mm_set1_epi8(lastL);
    // Sixteen starting positions per step, while their last letters lie inside hay.
    for (; i + 15 <= lastStart; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i + n - 1));
        const __m128i ea = _mm_or_si128(_mm_cmpeq_epi8(a, fu), _mm_cmpeq_epi8(a, fl));
        const __m128i eb = _mm_or_si128(_mm_cmpeq_epi8(b, lu), _mm_cmpeq_epi8(b, ll));
        unsigned mask = unsigned(_mm_movemask_epi8(_mm_and_si128(ea, eb)));
        while (mask) {
            const unsigned bit = unsigned(__builtin_ctz(mask));
            if (MiddleMatches(h + i + bit, needle))
                return i + bit;
            mask &= mask - 1;
        }
    }
#endif
    for (; i <= lastStart; ++i) {
        const char a = h[i], b = h[i + n - 1];
        if ((a == firstU || a == firstL) && (b == lastU || b == lastL) &&
            MiddleMatches(h + i, needle))
            return i;
    }
    return std::string_view::npos;
}

bool EqualsFolded(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldLetter(a[i]) != b[i])
            return false;
    return true;
}

bool HasLowerCase(std::string_view text)
{
    const char* p = text.data();
    size_t i = 0;
#if defined(__SSE2__)
    // c - 'a' < 26 as a signed comparison after moving the range to the bottom of int8.
    const __m128i shift = _mm_set1_epi8(char(0x80 - 'a'));
    const __m128i bound = _mm_set1_epi8(char(0x80 + 26));
    for (; i + 16 <= text.size(); i += 16) {
        const __m128i v =
            _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), shift);
        if (_mm_movemask_epi8(_mm_cmplt_epi8(v, bound)))
            return true;
    }
#endif
    for (; i < text.size(); ++i)
        if (p[i] >= 'a' && p[i] <= 'z')
            return true;
    return false;
}

}  // namespace qv
