// The NEXUS matrix reader: command tokens, the DATA / CHARACTERS commands, the matrix rows.
#include "nexus_reader.h"

#include "text_tools.h"

#include <cstdlib>

namespace qv::reader::nexus {
namespace {

// Whether a word is the given upper-case keyword, in any case.
bool Is(std::string_view word, std::string_view keyword)
{
    if (word.size() != keyword.size())
        return false;
    // Only word is folded to upper case, so a keyword passed with a lower-case letter would never
    // match.
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != keyword[i])
            return false;
    }
    return true;
}

// Characters that end a run of matrix letters.
bool EndsLetters(char c) { return IsSpace(c) || c == '[' || c == ';' || c == '{' || c == '('; }

}  // namespace

// Called on an opening bracket or with a comment still open from an earlier line. The depth lives
// in commentDepth_, so a comment may span lines. For "[a[b]c]x" from 0 the depth goes 1, 2, 1, 0
// and the result is 7, the index of "x"; a comment still open gives the line's length.
std::size_t MatrixReader::Comment(std::string_view line, std::size_t i)
{
    for (; i < line.size(); ++i) {
        if (line[i] == '[')
            ++commentDepth_;
        else if (line[i] == ']' && commentDepth_ > 0 && --commentDepth_ == 0)
            return i + 1;
    }
    return i;
}

// Takes i at the opening quote and returns the index after the closing one. A text not closed on
// its line keeps what was read and returns the line's length.
std::size_t MatrixReader::Quoted(std::string_view line, std::size_t i, char quote,
                                 std::string& out) const
{
    // A doubled quote inside stands for one quote character.
    for (++i; i < line.size(); ++i) {
        if (line[i] != quote) {
            out += line[i];
        } else if (i + 1 < line.size() && line[i + 1] == quote) {
            out += quote;
            ++i;
        } else {
            return i + 1;
        }
    }
    return i;
}

void MatrixReader::Line(std::string_view line)
{
    std::size_t i = 0;
    // CommandLine returns as soon as MATRIX is recognised, so the rest of that same line goes to
    // MatrixLine.
    while (!done_ && i < line.size())
        i = inMatrix_ ? MatrixLine(line, i) : CommandLine(line, i);
    // Words never run over a line end; in an interleaved matrix (or one whose rows have no
    // declared length) every line opens with a name.
    EndWord();
    if (inMatrix_ && (interleaved_ || nchar_ == 0))
        atName_ = true;
}

std::size_t MatrixReader::CommandLine(std::string_view line, std::size_t i)
{
    while (i < line.size() && !inMatrix_) {
        const char c = line[i];
        if (commentDepth_ > 0 || c == '[') {
            EndWord();
            i = Comment(line, i);
        } else if (IsSpace(c)) {
            EndWord();
            ++i;
        } else if (c == '\'' || c == '"') {
            EndWord();
            std::string text;
            i = Quoted(line, i, c, text);
            // Pushed directly rather than through EndWord, so an empty quoted text still counts as
            // a token and a quoted MATRIX does not start the matrix.
            command_.push_back(std::move(text));
        } else if (c == ';') {
            EndWord();
            RunCommand();
            ++i;
        } else if (c == '=' || c == ',') {
            EndWord();
            // As a token of its own, "=" makes "NCHAR=10" and "NCHAR = 10" the same three tokens,
            // which RunCommand and ReadFormat rely on.
            command_.emplace_back(1, c);
            ++i;
        } else {
            word_ += c;
            ++i;
        }
    }
    return i;
}

void MatrixReader::EndWord()
{
    if (word_.empty())
        return;
    command_.push_back(std::move(word_));
    // A moved-from string has no guaranteed content, so it is emptied before the next word is
    // gathered.
    word_.clear();
    // The matrix is read row by row, not as tokens.
    if (command_.size() == 1 && block_ == Block::Data && Is(command_[0], "MATRIX")) {
        command_.clear();
        inMatrix_ = true;
        atName_ = true;
    }
}

void MatrixReader::RunCommand()
{
    if (command_.empty())
        return;
    const std::string& name = command_[0];
    if (Is(name, "BEGIN")) {
        const bool data = command_.size() > 1 && (Is(command_[1], "DATA") || Is(command_[1], "CHARACTERS"));
        block_ = data ? Block::Data : Block::Other;
    } else if (Is(name, "END") || Is(name, "ENDBLOCK")) {
        block_ = Block::None;
    } else if (block_ == Block::Data && Is(name, "DIMENSIONS")) {
        // In "DIMENSIONS NTAX=4 NCHAR=10" NCHAR is token 4 of 7, and its value is token 6. A value
        // without leading digits gives 0, which counts as no declared length.
        for (std::size_t k = 1; k + 2 < command_.size(); ++k)
            if (Is(command_[k], "NCHAR") && command_[k + 1] == "=")
                nchar_ = std::strtoull(command_[k + 2].c_str(), nullptr, 10);
    } else if (block_ == Block::Data && Is(name, "FORMAT")) {
        ReadFormat();
    }
    command_.clear();
}

void MatrixReader::ReadFormat()
{
    // Steps over three tokens for "key = value" and one for a bare key, so a value is not taken
    // for a key. A bare INTERLEAVE means yes; INTERLEAVE=NO means no.
    for (std::size_t k = 1; k < command_.size();) {
        const std::string& key = command_[k];
        std::string_view value;
        const bool hasValue = k + 2 < command_.size() && command_[k + 1] == "=";
        if (hasValue)
            value = command_[k + 2];
        k += hasValue ? 3 : 1;
        const bool yes = !hasValue || !Is(value, "NO");
        if (Is(key, "GAP") && !value.empty())
            gap_ = value[0];
        else if (Is(key, "MATCHCHAR") && !value.empty())
            match_ = value[0];
        else if (Is(key, "INTERLEAVE"))
            interleaved_ = yes;
        else if (Is(key, "TRANSPOSE"))
            transposed_ = yes;
    }
}

// Row state is kept in members, so a row of declared length can continue over several lines when
// the matrix is not interleaved.
std::size_t MatrixReader::MatrixLine(std::string_view line, std::size_t i)
{
    while (i < line.size()) {
        const char c = line[i];
        if (commentDepth_ > 0 || c == '[') {
            i = Comment(line, i);
            continue;
        }
        if (IsSpace(c)) {
            ++i;
            continue;
        }
        if (c == ';') {
            inMatrix_ = false;
            done_ = true;
            return i + 1;
        }
        if (atName_) {
            std::string name;
            if (c == '\'') {
                i = Quoted(line, i, c, name);
            } else {
                const std::size_t start = i;
                while (i < line.size() && !IsSpace(line[i]) && line[i] != '[')
                    ++i;
                name.assign(line.substr(start, i - start));
            }
            ParsedRow& row = byName_.Find(name);
            // Rows of a declared length get their room at once, when the file can hold it.
            if (row.letters.empty() && nchar_ > 0 && nchar_ <= fileSize_)
                row.letters.reserve(nchar_);
            // Kept as an index because a pointer into rows_ would dangle once the vector
            // reallocates. The subtraction requires Find to return an element of rows_.
            row_ = static_cast<std::size_t>(&row - rows_.data());
            atName_ = false;
            continue;
        }
        RowLetters& letters = rows_[row_].letters;
        const bool counted = !interleaved_ && nchar_ > 0;
        if (c == '{' || c == '(') {
            // A set of states stands for one position whose letter is not known.
            const char close = c == '{' ? '}' : ')';
            while (i < line.size() && line[i] != close)
                ++i;
            // Steps past the closing bracket only if one was found; a set left open takes the rest
            // of the line and still adds one "?".
            i += i < line.size();
            letters += '?';
        } else {
            // With nchar_ 4, "ACGTb" gives four letters to the row, and "b" then starts the next
            // name.
            const std::size_t room = counted ? nchar_ - letters.size() : line.size();
            const std::size_t start = i;
            while (i < line.size() && i - start < room && !EndsLetters(line[i]))
                ++i;
            letters.append(line.substr(start, i - start));
        }
        if (counted && letters.size() >= nchar_)
            atName_ = true;
    }
    return i;
}

bool MatrixReader::Finish()
{
    if (transposed_) {
        // A matrix of characters by taxa is not a set of rows.
        rows_.clear();
        return false;
    }
    // A matrix without rows is accepted only if its ";" was reached; one with rows is accepted
    // without it.
    if (rows_.empty())
        return done_;
    // Copied before any rewriting, so first still holds the file's own gap character. With gap
    // "~", match "." and first row "A~G", a row "..T" becomes "A-T". Match characters past the
    // first row's end stay as they are.
    const std::string first(rows_[0].letters.data(), rows_[0].letters.size());
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        RowLetters& letters = rows_[r].letters;
        for (std::size_t i = 0; i < letters.size(); ++i) {
            const char c = letters[i];
            if (c == gap_)
                letters[i] = '-';
            else if (r > 0 && match_ != '\0' && c == match_ && i < first.size())
                letters[i] = first[i] == gap_ ? '-' : first[i];
        }
    }
    return true;
}

}  // namespace qv::reader::nexus
