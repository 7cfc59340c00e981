// The four ways a PHYLIP matrix can be laid out (interleaved or sequential rows, names of
// exactly 10 characters or up to the first blank) and the check of one of them against the
// counts of the "ntax nchar" header.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace qv::reader::phylip {

constexpr std::size_t kStrictName = 10;

// "ntax nchar", optionally followed by a blank and more (options of some programs).
struct Header {
    std::size_t ntax = 0;
    std::size_t nchar = 0;
};
bool ParseHeader(std::string_view line, Header& header);

// What one non-blank line of the matrix holds, as far as the layouts care.
struct LineCounts {
    std::size_t letters = 0;     // characters that are not blanks
    std::size_t strictName = 0;  // of those, how many are in the first 10 columns
    std::size_t word = 0;        // length of the first word after leading blanks
};
LineCounts CountLine(std::string_view line);

// The name and the letters part of a line that opens a row.
void SplitNameLine(std::string_view line, bool strict, std::string_view& name,
                   std::string_view& letters);

// Follows the rows of one layout line by line. Interleaved: the first ntax lines open the
// rows in order, later lines continue them in turn. Sequential: a row opens with its name and
// runs over as many lines as it takes to hold nchar letters. A layout fits a data set when
// every row holds exactly nchar letters, every row has a name, and the line after its last
// row (blank lines aside) is the end of the file or the header of the next data set: it then
// uses every line of the data set.
class Layout {
public:
    Layout(bool interleaved, bool strict, const Header& header);

    bool Interleaved() const { return interleaved_; }
    bool Strict() const { return strict_; }

    // The row the next non-blank line belongs to, and whether that line opens it.
    std::size_t Row() const { return row_; }
    bool AtName() const { return interleaved_ ? lines_ < ntax_ : atName_; }

    // Counts the next line's letters (the name taken off). A row that passes nchar breaks
    // the layout; every row holding nchar letters completes it.
    void Add(std::size_t letters);
    // Follows the next non-blank line of the counting pass: before completion its letters
    // are counted (a strict name field left blank breaks the layout); the first line after
    // completion must be a data set's header, or the layout leaves lines unread.
    void Follow(const LineCounts& c, bool isHeader);
    // The file ended: a complete layout fits.
    void End() { fits_ = complete_ && !broken_; }
    // Lines taken before the layout broke or completed.
    std::size_t Taken() const { return taken_; }
    // The letters of a line as this layout reads it.
    std::size_t LettersOf(const LineCounts& c) const
    {
        return c.letters - (AtName() ? (strict_ ? c.strictName : c.word) : 0);
    }

    bool Broken() const { return broken_; }
    bool Complete() const { return complete_; }
    bool Fits() const { return fits_; }

private:
    bool interleaved_;
    bool strict_;
    std::size_t ntax_;
    std::size_t nchar_;
    std::size_t row_ = 0;
    std::size_t lines_ = 0;  // lines met (interleaved)
    bool atName_ = true;
    bool broken_ = false;
    bool complete_ = false;
    bool fits_ = false;
    std::size_t taken_ = 0;            // lines counted
    std::size_t full_ = 0;             // rows holding nchar letters (interleaved)
    std::size_t count_ = 0;            // letters of the current row (sequential)
    std::vector<std::size_t> counts_;  // letters of every row (interleaved)
};

}  // namespace qv::reader::phylip
