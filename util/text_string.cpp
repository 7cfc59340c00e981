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

template <class F> void Guard(std::string& text, F&& grow)
{
    try {
        grow();
    } catch (const std::bad_alloc&) {
        std::string().swap(text);
    } catch (const std::length_error&) {
        std::string().swap(text);
    }
}

}  // namespace

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

TextString::TextString(const char* text)
{
    if (text)
        Guard(text_, [&] { text_.assign(text); });
}

TextString::TextString(std::string_view text)
{
    Guard(text_, [&] { text_.assign(text); });
}

TextString::TextString(const std::string& text)
{
    Guard(text_, [&] { text_ = text; });
}

TextString::TextString(std::string&& text) noexcept : text_(std::move(text)) {}

TextString::TextString(char c, int count)
{
    Fill(c, count);
}

TextString& TextString::operator=(const char* text)
{
    Assign(text);
    return *this;
}

void TextString::Assign(const TextString& other)
{
    if (this == &other)
        return;
    Guard(text_, [&] { text_ = other.text_; });
    flag_ = other.flag_;
}

void TextString::Assign(const char* text)
{
    if (!text) {
        text_.clear();
        return;
    }
    Guard(text_, [&] { text_.assign(text); });
}

void TextString::Fill(char c, int count)
{
    if (count <= 0) {
        text_.clear();
        return;
    }
    Guard(text_, [&] { text_.assign(static_cast<size_t>(count), c); });
}

void TextString::Append(const char* text)
{
    if (text)
        Append(std::string_view(text));
}

void TextString::Append(char c)
{
    Guard(text_, [&] { text_.push_back(c); });
}

void TextString::Append(const TextString& other)
{
    if (this == &other) {
        std::string copy = other.text_;
        Append(std::string_view(copy));
        return;
    }
    Append(std::string_view(other.text_));
}

void TextString::Append(std::string_view text)
{
    Guard(text_, [&] { text_.append(text); });
}

const char* TextString::CharAt(int i) const
{
    if (i < 0 || i > Length())
        return &kSharedNul;
    return text_.c_str() + i;
}

char* TextString::Buffer(int n)
{
    if (n < 0)
        return nullptr;
    if (n == 0)
        n = text_.empty() ? 256 : Length();
    bool ok = true;
    if (static_cast<size_t>(n) > text_.size()) {
        try {
            text_.resize(static_cast<size_t>(n), '\0');
        } catch (...) {
            std::string().swap(text_);
            ok = false;
        }
    }
    return ok ? text_.data() : nullptr;
}

void TextString::SetLength(int n)
{
    size_t upToNul = std::strlen(text_.c_str());
    size_t len = (n < 0) ? upToNul : std::min(static_cast<size_t>(n), upToNul);
    text_.resize(len);
}

int TextString::Find(char c) const
{
    size_t at = text_.find(c);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int TextString::FindText(const char* text) const
{
    if (!text)
        return -1;
    size_t at = text_.find(text);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

TextString TextString::Left(int n) const
{
    if (n <= 0)
        return TextString();
    return TextString(std::string_view(text_).substr(0, static_cast<size_t>(n)));
}

TextString TextString::Right(int n) const
{
    if (n <= 0)
        return TextString();
    size_t take = std::min(static_cast<size_t>(n), text_.size());
    return TextString(std::string_view(text_).substr(text_.size() - take));
}

TextString TextString::Mid(int pos, int count) const
{
    if (pos < 0 || count <= 0 || pos >= Length())
        return TextString();
    return TextString(
        std::string_view(text_).substr(static_cast<size_t>(pos), static_cast<size_t>(count)));
}

TextString TextString::Mid(int pos) const
{
    if (pos < 0 || pos >= Length())
        return TextString();
    return TextString(std::string_view(text_).substr(static_cast<size_t>(pos)));
}

void TextString::Erase(int pos, int count)
{
    if (pos == 0 && count == 0) {
        text_.clear();
        return;
    }
    if (pos < 0 || count <= 0 || pos >= Length())
        return;
    text_.erase(static_cast<size_t>(pos), static_cast<size_t>(count));
}

void TextString::Insert(int pos, const char* text)
{
    if (!text || !*text)
        return;
    size_t at = static_cast<size_t>(std::clamp(pos, 0, Length()));
    Guard(text_, [&] { text_.insert(at, text); });
}

void TextString::InsertChar(int pos, char c)
{
    size_t at = static_cast<size_t>(std::clamp(pos, 0, Length()));
    Guard(text_, [&] { text_.insert(at, 1, c); });
}

void TextString::Replace(const char* oldText, const char* newText)
{
    // An empty pattern would match everywhere forever; it replaces nothing.
    if (!oldText || !*oldText)
        return;
    std::string_view from(oldText);
    std::string_view to(newText ? newText : "");
    if (text_.find(from) == std::string::npos)
        return;
    Guard(text_, [&] {
        std::string out;
        size_t start = 0;
        for (size_t at; (at = text_.find(from, start)) != std::string::npos;
             start = at + from.size()) {
            out.append(text_, start, at - start);
            out.append(to);
        }
        out.append(text_, start, std::string::npos);
        text_.swap(out);
    });
}

void TextString::Field(int n, char sep)
{
    if (n < 1) {
        text_.clear();
        return;
    }
    // The text is read as if it ended with sep: field k is the text before the k-th sep.
    size_t start = 0;
    for (int k = 1; k < n; ++k) {
        size_t at = text_.find(sep, start);
        if (at == std::string::npos) {
            text_.clear();
            return;
        }
        start = at + 1;
    }
    if (start >= text_.size()) {
        text_.clear();
        return;
    }
    size_t end = text_.find(sep, start);
    text_ = text_.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

void TextString::StripAll()
{
    std::erase_if(text_, IsBlank);
}

void TextString::StripLeft()
{
    size_t i = 0;
    while (i < text_.size() && IsBlank(text_[i]))
        ++i;
    text_.erase(0, i);
}

void TextString::StripRight()
{
    size_t n = text_.size();
    while (n > 0 && IsBlank(text_[n - 1]))
        --n;
    text_.resize(n);
}

}  // namespace qv
