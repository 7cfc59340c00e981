// TextString: the program's growable 8-bit text on std::string, with the classic editing
// operations (Field, Mid, Erase, Strip...) and a character accessor that never reads outside.
#pragma once

#include <string>
#include <string_view>

namespace qv {

class TextString {
public:
    TextString() = default;
    TextString(const char* text);  // null gives the empty string
    TextString(std::string_view text);
    TextString(const std::string& text);
    TextString(std::string&& text) noexcept;
    TextString(char c, int count);  // count copies of c
    TextString(const TextString&) = default;
    TextString(TextString&&) noexcept = default;
    TextString& operator=(const TextString&) = default;
    TextString& operator=(TextString&&) noexcept = default;
    TextString& operator=(const char* text);
    virtual ~TextString() = default;

    // Replace the contents (Assign copies the flag too).
    void Assign(const TextString& other);
    void Assign(const char* text);
    void Fill(char c, int count);

    void Append(const char* text);
    void Append(char c);
    void Append(const TextString& other);
    void Append(std::string_view text);

    TextString& operator+=(const char* text)
    {
        Append(text);
        return *this;
    }
    TextString& operator+=(char c)
    {
        Append(c);
        return *this;
    }
    TextString& operator+=(const TextString& other)
    {
        Append(other);
        return *this;
    }

    int Length() const { return static_cast<int>(text_.size()); }
    bool IsEmpty() const { return text_.empty(); }

    // Pointer to character i for 0 <= i <= Length() (Length() gives the terminating NUL);
    // any other i gives a pointer to a shared NUL that belongs to no string.
    const char* CharAt(int i) const;
    // The character itself; '\0' outside the text.
    char At(int i) const { return *CharAt(i); }

    // Writable storage for at least n characters plus a NUL; n = 0 means the current length,
    // or 256 when the string is empty. The contents are kept; added room is NUL-filled and
    // counts in Length() until SetLength() is called. Null when the storage cannot be had.
    virtual char* Buffer(int n = 0);
    // After writing through Buffer(): n = -1 takes the text up to its first NUL; otherwise the
    // length becomes min(n, that length).
    void SetLength(int n = -1);

    int Find(char c) const;                // index of the first c, or -1
    int FindText(const char* text) const;  // first occurrence (case-sensitive), or -1

    TextString Left(int n) const;
    TextString Right(int n) const;
    TextString Mid(int pos, int count) const;
    TextString Mid(int pos) const;

    // In place. Erase(0, 0) empties the string; pos beyond the end or count 0 does nothing.
    void Erase(int pos, int count);
    void Insert(int pos, const char* text);  // pos is clamped to 0..Length()
    void InsertChar(int pos, char c);
    void Replace(const char* oldText, const char* newText);  // every occurrence, left to right
    // In place: field n (from 1) when split at sep; a missing field gives the empty string.
    void Field(int n, char sep);

    // Blanks: space, tab, line feed, vertical tab, form feed, carriage return.
    void StripAll();
    void StripLeft();
    void StripRight();

    // The flag byte assignments carry along.
    unsigned char Flag() const { return flag_; }
    void SetFlag(unsigned char flag) { flag_ = flag; }

    const char* c_str() const { return text_.c_str(); }
    const std::string& str() const { return text_; }
    operator std::string_view() const { return text_; }

    friend bool operator==(const TextString& a, const TextString& b) { return a.text_ == b.text_; }
    friend bool operator==(const TextString& a, const char* b) { return a.text_ == (b ? b : ""); }

private:
    std::string text_;
    unsigned char flag_ = 0;
};

// True for the six blank characters of StripAll.
bool IsBlank(char c);

}  // namespace qv
