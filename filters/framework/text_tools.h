// Line and token helpers shared by the format hooks: trimming, tokens, letter gathering.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv::reader {

// Space, tab, line feed, vertical tab, form feed and carriage return.
constexpr bool IsSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Inline: the block readers call these for every line of a file.
inline std::string_view TrimRight(std::string_view s)
{
    std::size_t n = s.size();
    while (n > 0 && IsSpace(s[n - 1]))
        --n;
    return s.substr(0, n);
}
inline std::string_view TrimLeft(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size() && IsSpace(s[i]))
        ++i;
    return s.substr(i);
}
inline std::string_view Trim(std::string_view s)
{
    return TrimRight(TrimLeft(s));
}
inline bool IsBlank(std::string_view s)
{
    return TrimLeft(s).empty();
}
// The line without its line end (LF, CR LF or a lone CR).
inline std::string_view WithoutLineEnd(std::string_view line)
{
    std::size_t n = line.size();
    if (n > 0 && line[n - 1] == '\n')
        --n;
    if (n > 0 && line[n - 1] == '\r')
        --n;
    return line.substr(0, n);
}

// The n-th (from 1) whitespace-separated token of text, whole; empty when there is none.
std::string_view GetToken(std::string_view text, int n);

// A format's gap characters as letters are gathered: bytes a and b become to (not
// whitespace); to == 0 rewrites nothing.
struct GapRewrite {
    char a = 0, b = 0, to = 0;
};

// Appends every character of text that is not whitespace; returns how many were added.
std::size_t AppendLetters(std::string_view text, std::string& out, const GapRewrite& gaps = {});
// Copies every character of text that is not whitespace to dst, which has room for
// text.size() characters, rewriting gaps; returns how many were copied.
std::size_t CopyLetters(std::string_view text, char* dst, const GapRewrite& gaps = {});
// The same where the readable bytes from text.data() on (readable, at least text.size())
// may all be read, which lets the last bytes be taken in one wide step; dst then has room
// for text.size() + 15 characters.
std::size_t CopyLettersReadingOn(std::string_view text, std::size_t readable, char* dst,
                                 const GapRewrite& gaps = {});
// How many characters of text are not whitespace.
std::size_t CountLetters(std::string_view text);
// The length of text's first line with its line feed (all of text when it has none), and in
// spaces the whitespace bytes before that line feed; one pass instead of a search for the
// line end and a count.
std::size_t FirstLineLength(std::string_view text, std::size_t& spaces);

// The shape of a line, for finding the lines of a block laid out like its first: one word
// per sixteen bytes, the whitespace bytes in the low half and the line feeds in the high
// half. The readable bytes from line.data() on may all be read, as in CopyLettersReadingOn.
void LineShape(std::string_view line, std::size_t readable, std::vector<std::uint32_t>& shape);
// Whether a line has the shape given (shape holds a word for each sixteen bytes of line).
bool HasLineShape(std::string_view line, std::size_t readable, const std::uint32_t* shape);

// Text cut to at most n characters.
inline std::string_view Cut(std::string_view s, std::size_t n)
{
    return s.substr(0, n);
}

inline bool StartsWith(std::string_view s, std::string_view prefix)
{
    return s.substr(0, prefix.size()) == prefix;
}

// Whether a line opens an NBRF/PIR entry: ">", one of the two-letter sequence type codes
// (P1, F1, DL, DC, RL, RC, N3, N1, XX, and D1 as EMBOSS writes DNA), ";".
bool IsPirHeader(std::string_view line);

}  // namespace qv::reader
