// TextString operations. Growth failures (bad_alloc, length_error) leave the string empty
// instead of escaping, since callers treat the text type as infallible.
#include "text_string.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

namespace qv {

namespace {

// Shared NUL handed out for out-of-range CharAt; const, so nobody can write through it.
const char kSharedNul = '\0';

// Runs a growing operation and empties text when memory or the maximum length runs out. Other
// exceptions pass through, notably out_of_range, so callers must bring positions into range
// themselves. Swapping with a fresh string also releases the old storage.
template <class F>
void Guard(std::string& text, F&& grow) {
    try {
        grow();
    } catch (const std::bad_alloc&) {
        std::string().swap(text);
    } catch (const std::length_error&) {
        std::string().swap(text);
    }
}

}  // namespace

// A fixed set, independent of the locale, shared by the strip functions here and the settings
// parser.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

TextString::TextString(const char* text) {
    if (text) Guard(m_text, [&] { m_text.assign(text); });
}

TextString::TextString(std::string_view text) {
    Guard(m_text, [&] { m_text.assign(text); });
}

TextString::TextString(const std::string& text) {
    Guard(m_text, [&] { m_text = text; });
}

// Moving a std::string does not allocate, so this constructor needs no Guard and can be noexcept.
TextString::TextString(std::string&& text) noexcept : m_text(std::move(text)) {}

TextString::TextString(char c, int count) { Fill(c, count); }

TextString& TextString::operator=(const char* text) {
    Assign(text);
    return *this;
}

void TextString::Assign(const TextString& other) {
    if (this == &other) return;
    Guard(m_text, [&] { m_text = other.m_text; });
    // The flag goes along with the text here, while the const char* form leaves it as it was.
    m_flag = other.m_flag;
}

void TextString::Assign(const char* text) {
    if (!text) {
        m_text.clear();
        return;
    }
    Guard(m_text, [&] { m_text.assign(text); });
}

void TextString::Fill(char c, int count) {
    // Stops a negative count from becoming a huge size_t in the cast below.
    if (count <= 0) {
        m_text.clear();
        return;
    }
    Guard(m_text, [&] { m_text.assign(static_cast<size_t>(count), c); });
}

void TextString::Append(const char* text) {
    if (text) Append(std::string_view(text));
}

void TextString::Append(char c) {
    Guard(m_text, [&] { m_text.push_back(c); });
}

void TextString::Append(const TextString& other) {
    if (this == &other) {
        std::string copy = other.m_text;
        Append(std::string_view(copy));
        return;
    }
    Append(std::string_view(other.m_text));
}

void TextString::Append(std::string_view text) {
    Guard(m_text, [&] { m_text.append(text); });
}

const char* TextString::CharAt(int i) const {
    // i equal to Length() is let through and yields the string's own terminating NUL. The pointer
    // lasts only until the text is changed.
    if (i < 0 || i > Length()) return &kSharedNul;
    return m_text.c_str() + i;
}

char* TextString::Buffer(int n) {
    if (n < 0) return nullptr;
    // Zero asks for room for the present text, or 256 characters when there is none.
    if (n == 0) n = m_text.empty() ? 256 : Length();
    bool ok = true;
    // The buffer only grows, and the new part is filled with NULs. After writing through the
    // pointer, SetLength brings the length back in line: Buffer(10) on an empty text, then "hello"
    // written into it, then SetLength(-1) leaves 5 characters.
    if (static_cast<size_t>(n) > m_text.size()) {
        try {
            m_text.resize(static_cast<size_t>(n), '\0');
        } catch (...) {
            std::string().swap(m_text);
            ok = false;
        }
    }
    return ok ? m_text.data() : nullptr;
}

void TextString::SetLength(int n) {
    // The length is cut at the first NUL, so n can shorten the text but not extend it: with
    // "hello" in the buffer, 3 gives "hel" and 100 gives "hello".
    size_t upToNul = std::strlen(m_text.c_str());
    size_t len = (n < 0) ? upToNul : std::min(static_cast<size_t>(n), upToNul);
    m_text.resize(len);
}

int TextString::Find(char c) const {
    size_t at = m_text.find(c);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int TextString::FindText(const char* text) const {
    if (!text) return -1;
    // An empty search text is found at position 0.
    size_t at = m_text.find(text);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

TextString TextString::Left(int n) const {
    if (n <= 0) return TextString();
    // substr limits the count itself, so n beyond the end gives the whole text.
    return TextString(std::string_view(m_text).substr(0, static_cast<size_t>(n)));
}

TextString TextString::Right(int n) const {
    if (n <= 0) return TextString();
    // Without the limit the subtraction below would wrap around for an n above the length.
    // Right(2) of "abcde" starts at 3 and gives "de".
    size_t take = std::min(static_cast<size_t>(n), m_text.size());
    return TextString(std::string_view(m_text).substr(m_text.size() - take));
}

TextString TextString::Mid(int pos, int count) const {
    // substr throws out_of_range for a start past the end, and it runs before any Guard, so pos is
    // tested first. A count that is too large is simply cut at the end.
    if (pos < 0 || count <= 0 || pos >= Length()) return TextString();
    return TextString(std::string_view(m_text).substr(static_cast<size_t>(pos), static_cast<size_t>(count)));
}

TextString TextString::Mid(int pos) const {
    if (pos < 0 || pos >= Length()) return TextString();
    return TextString(std::string_view(m_text).substr(static_cast<size_t>(pos)));
}

void TextString::Erase(int pos, int count) {
    // Erase(0, 0) is a special case that clears everything; at other positions a count of zero
    // changes nothing.
    if (pos == 0 && count == 0) {
        m_text.clear();
        return;
    }
    if (pos < 0 || count <= 0 || pos >= Length()) return;
    m_text.erase(static_cast<size_t>(pos), static_cast<size_t>(count));
}

void TextString::Insert(int pos, const char* text) {
    if (!text || !*text) return;
    // A negative pos inserts at the front and one past the end appends; insert would otherwise
    // throw out_of_range, which Guard does not catch.
    size_t at = static_cast<size_t>(std::clamp(pos, 0, Length()));
    Guard(m_text, [&] { m_text.insert(at, text); });
}

void TextString::InsertChar(int pos, char c) {
    size_t at = static_cast<size_t>(std::clamp(pos, 0, Length()));
    Guard(m_text, [&] { m_text.insert(at, 1, c); });
}

void TextString::Replace(const char* oldText, const char* newText) {
    // An empty pattern would match everywhere forever; it replaces nothing.
    if (!oldText || !*oldText) return;
    std::string_view from(oldText);
    std::string_view to(newText ? newText : "");
    // Leaves without building a copy when there is nothing to replace.
    if (m_text.find(from) == std::string::npos) return;
    Guard(m_text, [&] {
        std::string out;
        size_t start = 0;
        // The search goes on behind each match in the old text, so inserted text is not searched
        // again. Replacing "aa" by "a" in "aaa" matches at 0, continues at 2 and gives "aa".
        for (size_t at; (at = m_text.find(from, start)) != std::string::npos; start = at + from.size()) {
            out.append(m_text, start, at - start);
            out.append(to);
        }
        out.append(m_text, start, std::string::npos);
        // m_text stays untouched until this swap, so from and to remain valid during the loop even
        // if they point into it.
        m_text.swap(out);
    });
}

void TextString::Field(int n, char sep) {
    if (n < 1) {
        m_text.clear();
        return;
    }
    // The text is read as if it ended with sep: field k is the text before the k-th sep.
    size_t start = 0;
    // Skips n - 1 separators. For "a;b;c" and n = 2, start becomes 2, the next separator is at 3,
    // and "b" remains.
    for (int k = 1; k < n; ++k) {
        size_t at = m_text.find(sep, start);
        if (at == std::string::npos) {
            m_text.clear();
            return;
        }
        start = at + 1;
    }
    // Covers an empty text and a field behind a final separator, such as field 2 of "a;".
    if (start >= m_text.size()) {
        m_text.clear();
        return;
    }
    size_t end = m_text.find(sep, start);
    m_text = m_text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Blanks inside the text go too: " a b " becomes "ab".
void TextString::StripAll() { std::erase_if(m_text, IsBlank); }

void TextString::StripLeft() {
    // Counts first and erases once, so the rest of the text is moved a single time.
    size_t i = 0;
    while (i < m_text.size() && IsBlank(m_text[i])) ++i;
    m_text.erase(0, i);
}

void TextString::StripRight() {
    size_t n = m_text.size();
    while (n > 0 && IsBlank(m_text[n - 1])) --n;
    // n is never above the current size, so this cannot allocate and needs no Guard.
    m_text.resize(n);
}

}  // namespace qv
