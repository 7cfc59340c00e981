// SeqText: a row's text as a value whose storage is shared until it is changed.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace qv {

// The value is the first size() characters of a shared body, followed by gaps where size()
// runs past the body. Padding with end gaps and cutting the end therefore only change the
// length; every other change copies the text first, so copies never see each other's edits.
// A body is either the text's own or a span of a block many rows share (an import's letters
// and names), which is kept alive as long as any row still reads from it.
class SeqText {
public:
    SeqText() = default;
    SeqText(std::string_view text);  // NOLINT: implicit on purpose, rows are built from texts
    SeqText(const char* text) : SeqText(std::string_view(text ? text : "")) {}
    // The len characters at text, which owner keeps alive; nothing is copied.
    SeqText(const std::shared_ptr<const void>& owner, const char* text, int len);

    int size() const { return len_; }
    bool empty() const { return len_ == 0; }
    // The character at i; NUL outside 0..size()-1.
    char operator[](int i) const
    {
        if (i < 0 || i >= len_)
            return '\0';
        return i < bodyLen_ ? body_.get()[i] : '-';
    }
    // The stored characters: the value's first min(size(), BodySize()) characters; the rest of
    // the value reads as gaps. For scans that must not pay a bounds check per character.
    const char* BodyData() const { return body_.get(); }
    int BodySize() const { return bodyLen() < len_ ? bodyLen() : len_; }
    // Address of the body, to prefetch it ahead of a scan over many rows.
    const void* BodyAddress() const { return body_.get(); }
    // Index just after the last character that is not a gap (0 for an all-gap row).
    int ContentEnd() const { return end_; }
    std::string str() const;

    void Insert(int pos, char c);    // pos beyond the end appends
    void Erase(int pos, int count);  // the part that exists is removed
    void Set(int pos, char c);       // pos must lie inside
    void Resize(int n);              // cut, or pad with gaps
    void Assign(std::string_view text);

    bool SharesStorageWith(const SeqText& o) const { return body_ == o.body_ && len_ == o.len_; }
    friend bool operator==(const SeqText& a, const SeqText& b);
    friend bool operator!=(const SeqText& a, const SeqText& b) { return !(a == b); }

private:
    int bodyLen() const { return bodyLen_; }
    std::string Materialise() const;
    void Adopt(std::string&& s);
    void RecomputeEnd(int from);

    std::shared_ptr<const char> body_;  // the first character; shares the owner's count
    int bodyLen_ = 0;
    int len_ = 0;
    int end_ = 0;
};

}  // namespace qv
