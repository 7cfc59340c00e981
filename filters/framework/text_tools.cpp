// Line and token helpers shared by the format hooks.
#include "text_tools.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv::reader {

std::string_view GetToken(std::string_view text, int n)
{
    std::size_t i = 0;
    for (int k = 1;; ++k) {
        while (i < text.size() && IsSpace(text[i]))
            ++i;
        if (i >= text.size())
            return {};
        const std::size_t start = i;
        while (i < text.size() && !IsSpace(text[i]))
            ++i;
        if (k >= n)
            return text.substr(start, i - start);
    }
}

namespace {

// Eight bytes at p as one word, in memory order whatever the byte order.
inline std::uint64_t Word(const char* p)
{
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// One bit (the top one) set in each byte of w that is at most a space: every whitespace
// byte, and the few control characters that only look alike. Exact per byte: no carry
// crosses from one byte into the next.
constexpr std::uint64_t LowBytes(std::uint64_t w)
{
    constexpr std::uint64_t kLow7 = 0x7f7f7f7f7f7f7f7full;
    const std::uint64_t above = (w & kLow7) + 0x0101010101010101ull * (0x7f - ' ');
    return ~(w | above) & 0x8080808080808080ull;
}

#if defined(__SSE2__)
// Byte k all ones when byte k of the 16 at p is whitespace (space, or tab to carriage return).
inline __m128i SpaceBytes16(const char* p)
{
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i fromTab = _mm_sub_epi8(x, _mm_set1_epi8('\t'));
    const __m128i controls =
        _mm_cmpeq_epi8(_mm_min_epu8(fromTab, _mm_set1_epi8('\r' - '\t')), fromTab);
    const __m128i spaces = _mm_cmpeq_epi8(x, _mm_set1_epi8(' '));
    return _mm_or_si128(controls, spaces);
}

// Sum of the sixteen byte lanes (each at most 255).
inline std::size_t SumLanes(__m128i lanes)
{
    const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
    return static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
           static_cast<std::size_t>(_mm_extract_epi16(sums, 4));
}

// Bit k set when byte k of the 16 at p is whitespace.
inline unsigned SpaceMask16(const char* p)
{
    return static_cast<unsigned>(_mm_movemask_epi8(SpaceBytes16(p)));
}
#endif

}  // namespace

namespace {

// Bytes equal to gaps.a or gaps.b become gaps.to: per lane for sixteen bytes, per byte of a
// word (exact: no borrow crosses between bytes), or one byte.
#if defined(__SSE2__)
inline __m128i Rewritten(__m128i x, const GapRewrite& gaps)
{
    const __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8(gaps.a)),
                                     _mm_cmpeq_epi8(x, _mm_set1_epi8(gaps.b)));
    return _mm_or_si128(_mm_andnot_si128(hit, x), _mm_and_si128(hit, _mm_set1_epi8(gaps.to)));
}
#endif

// 0xff in each byte of w that is zero, 0 elsewhere.
constexpr std::uint64_t ZeroByteMask(std::uint64_t w)
{
    constexpr std::uint64_t kLow7 = 0x7f7f7f7f7f7f7f7full;
    const std::uint64_t high = ~(((w & kLow7) + kLow7) | w | kLow7);
    return (high >> 7) * 0xff;
}

inline std::uint64_t Rewritten(std::uint64_t w, const GapRewrite& gaps)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    const std::uint64_t hit = ZeroByteMask(w ^ (kOnes * static_cast<unsigned char>(gaps.a))) |
                              ZeroByteMask(w ^ (kOnes * static_cast<unsigned char>(gaps.b)));
    return (w & ~hit) | (kOnes * static_cast<unsigned char>(gaps.to) & hit);
}

inline char Rewritten(char c, const GapRewrite& gaps)
{
    return (c == gaps.a || c == gaps.b) ? gaps.to : c;
}

// The letters are rewritten in registers before they are stored: reading them back after
// the overlapping stores of this copy would wait for those stores to reach memory.
template <bool kRewrite>
std::size_t CopyLettersAs(std::string_view text, std::size_t readable, char* dst,
                          const GapRewrite& gaps)
{
    const char* src = text.data();
    const std::size_t n = text.size();
    std::size_t i = 0, j = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time: the letters before the first whitespace byte are kept at once
    // (all sixteen are stored, which is safe since j never passes i), that byte is dropped.
    // A group of ten letters and its space is then one step. Where bytes after the text may
    // be read, its last bytes are taken this way too, the bytes past it counting as blanks.
    while (i < n && i + 16 <= readable) {
        __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        if constexpr (kRewrite)
            x = Rewritten(x, gaps);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + j), x);
        unsigned mask = SpaceMask16(src + i);
        if (n - i < 16)
            mask |= 0xffffu << (n - i);
        if (!mask) {
            i += 16;
            j += 16;
            continue;
        }
        // Ten letters and a space, the usual group: a fixed step the processor can predict,
        // so the next load need not wait for the mask.
        if ((mask & 0x7ff) == 0x400) {
            i += 11;
            j += 10;
            continue;
        }
        const unsigned k = static_cast<unsigned>(std::countr_zero(mask));
        j += k;
        i += k + 1;
    }
#endif
    // A word at a time: its bytes up to the first one that may be whitespace are kept at
    // once (the whole word is stored, which is safe since j never passes i), then that byte
    // alone. Sequence lines hold runs of ten letters, so a run costs one or two steps.
    while (i + 8 <= n) {
        const std::uint64_t w = Word(src + i);
        std::uint64_t out = w;
        if constexpr (kRewrite)
            out = Rewritten(w, gaps);
        std::memcpy(dst + j, &out, 8);
        const std::uint64_t low = LowBytes(w);
        if (!low) {
            i += 8;
            j += 8;
            continue;
        }
        // The first byte in memory order: the lowest on a little-endian machine.
        const int bit = std::endian::native == std::endian::little ? std::countr_zero(low)
                                                                   : std::countl_zero(low);
        const std::size_t k = static_cast<std::size_t>(bit) / 8;
        j += k;
        const char c = src[i + k];
        dst[j] = kRewrite ? Rewritten(c, gaps) : c;
        j += !IsSpace(c);
        i += k + 1;
    }
    for (; i < n; ++i) {
        dst[j] = kRewrite ? Rewritten(src[i], gaps) : src[i];
        j += !IsSpace(src[i]);
    }
    return j;
}

}  // namespace

std::size_t CopyLetters(std::string_view text, char* dst, const GapRewrite& gaps)
{
    return gaps.to ? CopyLettersAs<true>(text, text.size(), dst, gaps)
                   : CopyLettersAs<false>(text, text.size(), dst, gaps);
}

std::size_t CopyLettersReadingOn(std::string_view text, std::size_t readable, char* dst,
                                 const GapRewrite& gaps)
{
    readable = std::max(readable, text.size());
    return gaps.to ? CopyLettersAs<true>(text, readable, dst, gaps)
                   : CopyLettersAs<false>(text, readable, dst, gaps);
}

std::size_t AppendLetters(std::string_view text, std::string& out, const GapRewrite& gaps)
{
    const std::size_t old = out.size();
    out.resize(old + text.size());
    const std::size_t j = CopyLetters(text, out.data() + old, gaps);
    out.resize(old + j);
    return j;
}

std::size_t CountLetters(std::string_view text)
{
    std::size_t n = 0, i = 0;
#if defined(__SSE2__)
    // Whitespace bytes are counted in sixteen byte lanes (each all-ones byte subtracts -1) and
    // the lanes summed before they can overflow; the baseline x86-64 has no popcount
    // instruction, and a library call per sixteen bytes cost more than the count itself.
    const char* p = text.data();
    while (i + 16 <= text.size()) {
        const std::size_t steps = std::min<std::size_t>((text.size() - i) / 16, 255);
        __m128i lanes = _mm_setzero_si128();
        for (std::size_t k = 0; k < steps; ++k, i += 16)
            lanes = _mm_sub_epi8(lanes, SpaceBytes16(p + i));
        n += 16 * steps - SumLanes(lanes);
    }
#endif
    for (; i < text.size(); ++i)
        n += !IsSpace(text[i]);
    return n;
}

std::size_t FirstLineLength(std::string_view text, std::size_t& spaces)
{
    const char* p = text.data();
    const std::size_t n = text.size();
    std::size_t i = 0;
    spaces = 0;
#if defined(__SSE2__)
    // Whitespace lanes are counted as in CountLetters; the sixteen bytes holding the line
    // feed count only their lanes before it.
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i lanesIndex = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    __m128i lanes = _mm_setzero_si128();
    unsigned steps = 0;
    while (i + 16 <= n) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const unsigned feeds =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, lineFeed)));
        const __m128i blanks = SpaceBytes16(p + i);
        if (feeds) {
            const int k = std::countr_zero(feeds);
            const __m128i before = _mm_cmplt_epi8(lanesIndex, _mm_set1_epi8(static_cast<char>(k)));
            lanes = _mm_sub_epi8(lanes, _mm_and_si128(blanks, before));
            spaces += SumLanes(lanes);
            return i + static_cast<std::size_t>(k) + 1;
        }
        lanes = _mm_sub_epi8(lanes, blanks);
        if (++steps == 255) {
            spaces += SumLanes(lanes);
            lanes = _mm_setzero_si128();
            steps = 0;
        }
        i += 16;
    }
    spaces += SumLanes(lanes);
#endif
    for (; i < n; ++i) {
        if (p[i] == '\n')
            return i + 1;
        spaces += IsSpace(p[i]);
    }
    return n;
}

namespace {

// The shape word of the valid (1 to 16) bytes at p; all sixteen may be read when wide.
inline std::uint32_t ChunkShape(const char* p, std::size_t valid, bool wide)
{
    std::uint32_t blanks = 0, feeds = 0;
#if defined(__SSE2__)
    if (wide) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const unsigned keep = valid >= 16 ? 0xFFFFu : (1u << valid) - 1;
        blanks = SpaceMask16(p) & keep;
        feeds =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8('\n')))) & keep;
        return blanks | feeds << 16;
    }
#endif
    (void)wide;
    for (std::size_t k = 0; k < valid; ++k) {
        blanks |= std::uint32_t(IsSpace(p[k])) << k;
        feeds |= std::uint32_t(p[k] == '\n') << k;
    }
    return blanks | feeds << 16;
}

}  // namespace

void LineShape(std::string_view line, std::size_t readable, std::vector<std::uint32_t>& shape)
{
    readable = std::max(readable, line.size());
    shape.clear();
    for (std::size_t i = 0; i < line.size(); i += 16)
        shape.push_back(ChunkShape(line.data() + i, std::min<std::size_t>(16, line.size() - i),
                                   i + 16 <= readable));
}

bool HasLineShape(std::string_view line, std::size_t readable, const std::uint32_t* shape)
{
    readable = std::max(readable, line.size());
    for (std::size_t i = 0, k = 0; i < line.size(); i += 16, ++k)
        if (ChunkShape(line.data() + i, std::min<std::size_t>(16, line.size() - i),
                       i + 16 <= readable) != shape[k])
            return false;
    return true;
}

bool IsPirHeader(std::string_view line)
{
    // D1 is the code EMBOSS gives DNA entries.
    static constexpr std::string_view kTypes[] = {"P1", "F1", "DL", "DC", "RL",
                                                  "RC", "N3", "N1", "XX", "D1"};
    if (line.size() < 4 || line[0] != '>' || line[3] != ';')
        return false;
    for (std::string_view t : kTypes)
        if (line.substr(1, 2) == t)
            return true;
    return false;
}

}  // namespace qv::reader
