// Line and token helpers shared by the format hooks.
#include "text_tools.h"

#include <cstdint>
#include <cstring>

namespace qv::reader {

std::string_view TrimRight(std::string_view s)
{
    std::size_t n = s.size();
    while (n > 0 && IsSpace(s[n - 1]))
        --n;
    return s.substr(0, n);
}

std::string_view TrimLeft(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size() && IsSpace(s[i]))
        ++i;
    return s.substr(i);
}

std::string_view WithoutLineEnd(std::string_view line)
{
    std::size_t n = line.size();
    if (n > 0 && line[n - 1] == '\n')
        --n;
    if (n > 0 && line[n - 1] == '\r')
        --n;
    return line.substr(0, n);
}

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

// Nonzero when some byte of w is below n (n at most 128); exact as a yes/no answer.
constexpr std::uint64_t AnyByteBelow(std::uint64_t w, unsigned n)
{
    return (w - 0x0101010101010101ull * n) & ~w & 0x8080808080808080ull;
}

}  // namespace

std::size_t CopyLetters(std::string_view text, char* dst)
{
    const char* src = text.data();
    const std::size_t n = text.size();
    std::size_t i = 0, j = 0;
    // Eight bytes at a time while they hold no whitespace (every whitespace byte is at most
    // a space); a word with one goes byte by byte, branch-free: every byte is written, the
    // index advances only past letters.
    while (i + 8 <= n) {
        const std::uint64_t w = Word(src + i);
        if (!AnyByteBelow(w, ' ' + 1)) {
            std::memcpy(dst + j, &w, 8);
            j += 8;
        } else {
            for (std::size_t k = i; k < i + 8; ++k) {
                dst[j] = src[k];
                j += !IsSpace(src[k]);
            }
        }
        i += 8;
    }
    for (; i < n; ++i) {
        dst[j] = src[i];
        j += !IsSpace(src[i]);
    }
    return j;
}

void ReplaceBytes(char* begin, char* end, char a, char b, char to)
{
    const std::uint64_t wa = 0x0101010101010101ull * static_cast<unsigned char>(a);
    const std::uint64_t wb = 0x0101010101010101ull * static_cast<unsigned char>(b);
    char* p = begin;
    // Words without either byte are passed over whole.
    for (; end - p >= 8; p += 8) {
        const std::uint64_t w = Word(p);
        if (!AnyByteBelow(w ^ wa, 1) && !AnyByteBelow(w ^ wb, 1))
            continue;
        for (char* q = p; q != p + 8; ++q)
            *q = (*q == a || *q == b) ? to : *q;
    }
    for (; p != end; ++p)
        *p = (*p == a || *p == b) ? to : *p;
}

std::size_t AppendLetters(std::string_view text, std::string& out)
{
    const std::size_t old = out.size();
    out.resize(old + text.size());
    const std::size_t j = CopyLetters(text, out.data() + old);
    out.resize(old + j);
    return j;
}

std::size_t CountLetters(std::string_view text)
{
    std::size_t n = 0;
    for (char c : text)
        n += !IsSpace(c);
    return n;
}

}  // namespace qv::reader
