// Line and token helpers shared by the format hooks.
#include "text_tools.h"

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

std::size_t CopyLetters(std::string_view text, char* dst)
{
    std::size_t j = 0;
    // Branch-free copy: every byte is written, the index advances only past letters.
    for (char c : text) {
        dst[j] = c;
        j += !IsSpace(c);
    }
    return j;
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

bool IsPirHeader(std::string_view line)
{
    // D1 is the code EMBOSS gives DNA entries.
    static constexpr std::string_view kTypes[] = {"P1", "F1", "DL", "DC", "RL", "RC", "N3", "N1", "XX", "D1"};
    if (line.size() < 4 || line[0] != '>' || line[3] != ';')
        return false;
    for (std::string_view t : kTypes)
        if (line.substr(1, 2) == t)
            return true;
    return false;
}

}  // namespace qv::reader
