// PHYLIP header, line counts and the layout check.
#include "phylip_layout.h"

#include "parsed_format.h"
#include "text_tools.h"

#include <algorithm>

namespace qv::reader::phylip {
namespace {

// Far beyond the editor's row limit; keeps a mistaken header from costing much memory.
constexpr std::size_t kMaxTaxa = std::size_t(1) << 24;
constexpr std::size_t kMaxChars = std::size_t(1) << 31;

bool ReadNumber(std::string_view s, std::size_t& i, std::size_t limit, std::size_t& value)
{
    const std::size_t start = i;
    value = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        value = value * 10 + static_cast<std::size_t>(s[i] - '0');
        // Testing after each digit stops a long run of digits at the first value past the limit.
        if (value > limit)
            return false;
        ++i;
    }
    // Zero is refused like a missing number; Gather later divides the file size by ntax.
    return i > start && value > 0;
}

}  // namespace

bool ParseHeader(std::string_view line, Header& header)
{
    const std::string_view t = Trim(line);
    std::size_t i = 0;
    if (!ReadNumber(t, i, kMaxTaxa, header.ntax) || i == t.size() || !IsSpace(t[i]))
        return false;
    // No bound is tested here: t is trimmed, so a non-blank must follow the blank just found.
    while (IsSpace(t[i]))
        ++i;
    // "5 10 I" passes, but "5 10I" does not.
    return ReadNumber(t, i, kMaxChars, header.nchar) && (i == t.size() || IsSpace(t[i]));
}

LineCounts CountLine(std::string_view line)
{
    LineCounts c;
    const std::size_t head = std::min(line.size(), kStrictName);
    c.strictName = CountLetters(line.substr(0, head));
    c.letters = c.strictName + CountLetters(line.substr(head));
    std::string_view word, rest;
    SplitFirstWord(line, word, rest);
    c.word = word.size();
    return c;
}

void SplitNameLine(std::string_view line, bool strict, std::string_view& name,
                   std::string_view& letters)
{
    if (strict) {
        name = Trim(line.substr(0, std::min(line.size(), kStrictName)));
        // A line of 10 characters or fewer is all name, and its row starts with no letters.
        letters = line.size() > kStrictName ? line.substr(kStrictName) : std::string_view{};
        return;
    }
    SplitFirstWord(line, name, letters);
}

Layout::Layout(bool interleaved, bool strict, const Header& header)
    : interleaved_(interleaved), strict_(strict), ntax_(header.ntax), nchar_(header.nchar)
{}

void Layout::Add(std::size_t letters)
{
    if (complete_)
        return;
    if (interleaved_) {
        // Counters are added as rows appear, so a header's count costs no memory of its own.
        if (row_ == counts_.size())
            counts_.push_back(0);
        std::size_t& c = counts_[row_];
        // Keeps a row already at nchar from raising full_ again when a line adds no letters.
        const bool wasFull = c == nchar_;
        c += letters;
        if (c > nchar_)
            broken_ = true;
        else if (c == nchar_ && !wasFull && ++full_ == ntax_)
            complete_ = true;
        ++lines_;
        row_ = row_ + 1 == ntax_ ? 0 : row_ + 1;
        return;
    }
    count_ += letters;
    atName_ = false;
    if (count_ > nchar_)
        broken_ = true;
    // A row that overshoots ends too: with nchar 10, lines of 6 and 5 letters make 11, which
    // breaks the layout yet moves on to the next name. Gather relies on this, as it stops on
    // Complete() and not on Broken().
    if (count_ >= nchar_) {
        count_ = 0;
        atName_ = true;
        if (++row_ == ntax_)
            complete_ = true;
    }
}

void Layout::Follow(const LineCounts& c, bool isHeader)
{
    if (broken_ || fits_)
        return;
    if (complete_) {
        fits_ = isHeader;
        broken_ = !isHeader;
        return;
    }
    // Counted before the name check, so a line that breaks the layout here is included when
    // ChooseLayout looks for the closest one.
    ++taken_;
    // Relaxed names need no such test, since a non-blank line has a first word.
    if (AtName() && strict_ && c.strictName == 0) {
        broken_ = true;
        return;
    }
    // LettersOf() must see AtName() before Add() moves it on.
    Add(LettersOf(c));
}

}  // namespace qv::reader::phylip
