// Copy-on-write row text with implied end gaps.
#include "seq_text.h"

#include <algorithm>
#include <cstring>

namespace qv {

// Holds a row as a shared, read-only buffer with a total length and a content end, the position
// after the last character that is no gap. Insert, Erase and Set change a full copy from
// Materialise and hand it to Adopt, which installs it as a new buffer, so other texts sharing the
// old one are untouched.
SeqText::SeqText(std::string_view text)
{
    Adopt(std::string(text));
}

// Borrows the text without copying it: the aliasing pointer reads from text while keeping owner
// alive. A length of zero or less gives an empty row with no buffer.
SeqText::SeqText(const std::shared_ptr<const void>& owner, const char* text, int len)
    : body_(len > 0 ? std::shared_ptr<const char>(owner, text) : nullptr),
      bodyLen_(std::max(len, 0)), len_(bodyLen_)
{
    RecomputeEnd(len_);
}

std::string SeqText::Materialise() const
{
    std::string s;
    s.reserve(static_cast<size_t>(len_) + 1);
    int fromBody = std::min(len_, bodyLen());
    if (fromBody > 0)
        s.append(body_.get(), static_cast<size_t>(fromBody));
    s.append(static_cast<size_t>(len_ - fromBody), '-');
    return s;
}

std::string SeqText::str() const
{
    return Materialise();
}

void SeqText::Adopt(std::string&& s)
{
    len_ = bodyLen_ = static_cast<int>(s.size());
    if (len_) {
        // The string is moved to its final place before data() is taken, because a short string
        // may keep its characters inside the object itself.
        auto own = std::make_shared<const std::string>(std::move(s));
        body_ = std::shared_ptr<const char>(own, own->data());
    } else {
        body_.reset();
    }
    RecomputeEnd(len_);
}

// Scans back from `from` (exclusive) over gaps; characters past the body are implied gaps.
void SeqText::RecomputeEnd(int from)
{
    int i = std::min(from, bodyLen());
    const char* d = body_.get();
    while (i > 0 && d[i - 1] == '-')
        --i;
    end_ = i;
}

void SeqText::Insert(int pos, char c)
{
    std::string s = Materialise();
    // A position outside the row goes to the nearest end, so inserting at 9 in a row of 5 appends.
    // Erase and Set ignore such a position instead.
    pos = std::clamp(pos, 0, len_);
    s.insert(s.begin() + pos, c);
    Adopt(std::move(s));
}

void SeqText::Erase(int pos, int count)
{
    if (pos < 0 || pos >= len_ || count <= 0)
        return;
    count = std::min(count, len_ - pos);
    std::string s = Materialise();
    s.erase(static_cast<size_t>(pos), static_cast<size_t>(count));
    Adopt(std::move(s));
}

void SeqText::Set(int pos, char c)
{
    if (pos < 0 || pos >= len_)
        return;
    std::string s = Materialise();
    s[static_cast<size_t>(pos)] = c;
    Adopt(std::move(s));
}

void SeqText::Resize(int n)
{
    n = std::max(n, 0);
    if (n >= len_) {  // padding with gaps leaves the content end where it is
        len_ = n;
        return;
    }
    len_ = n;
    if (end_ > n)
        RecomputeEnd(n);
    if (n == 0) {
        body_.reset();
        bodyLen_ = 0;
    }
}

void SeqText::Assign(std::string_view text)
{
    Adopt(std::string(text));
}

bool operator==(const SeqText& a, const SeqText& b)
{
    if (a.len_ != b.len_)
        return false;
    if (a.body_ == b.body_)
        return true;
    if (a.end_ != b.end_)
        return false;  // same length, different content end: must differ
    int n = a.end_;    // beyond it both hold gaps only
    // memcmp needs valid pointers even for zero bytes, so an empty string stands in for a missing
    // buffer.
    const char* x = a.body_ ? a.body_.get() : "";
    const char* y = b.body_ ? b.body_.get() : "";
    return std::memcmp(x, y, static_cast<size_t>(n)) == 0;
}

}  // namespace qv
