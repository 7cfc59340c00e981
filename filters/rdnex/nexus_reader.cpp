// The NEXUS matrix reader: command tokens, the TAXA and DATA / CHARACTERS commands, the matrix
// rows and the check of each matrix against its declared counts.
#include "nexus_reader.h"

#include "text_tools.h"

#include <algorithm>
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
bool EndsLetters(char c)
{
    return IsSpace(c) || c == '[' || c == ';' || c == '{' || c == '(';
}

// Characters that end an unquoted taxon name in a matrix.
bool EndsName(char c)
{
    return IsSpace(c) || c == '[' || c == ';';
}

// The value after "KEY =" in a command, as a count; 0 when absent.
std::size_t CountAfter(const std::vector<std::string>& command, std::string_view key)
{
    for (std::size_t k = 1; k + 2 < command.size(); ++k)
        if (Is(command[k], key) && command[k + 1] == "=")
            return std::strtoull(command[k + 2].c_str(), nullptr, 10);
    return 0;
}

}  // namespace

std::string TaxonKey(std::string_view name, bool quoted)
{
    std::string key(name);
    if (!quoted)
        for (char& c : key)
            if (c == '_')
                c = ' ';
    return key;
}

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
    ++lineNo_;
    std::size_t i = 0;
    while (!Done() && i < line.size())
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
            command_.push_back(std::move(text));
            quoted_.push_back(true);
        } else if (c == ';') {
            EndWord();
            RunCommand();
            ++i;
        } else if (c == '=' || c == ',') {
            EndWord();
            command_.emplace_back(1, c);
            quoted_.push_back(false);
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
    quoted_.push_back(false);
    word_.clear();
    // The matrix is read row by row, not as tokens.
    if (command_.size() == 1 && block_ == Block::Data && Is(command_[0], "MATRIX")) {
        command_.clear();
        quoted_.clear();
        sawMatrix_ = true;
        if (transposed_) {
            fault_ = "Not valid NEXUS file.\n The MATRIX on line " + std::to_string(lineNo_) +
                     " is TRANSPOSEd (characters by taxa); only taxa by characters are read.";
            return;
        }
        inMatrix_ = true;
        atName_ = true;
        matrixLine_ = lineNo_;
        first_ = expected_ = rows_.size();
        byKey_.clear();
        keys_.clear();
        rowLines_.clear();
    }
}

void MatrixReader::RunCommand()
{
    if (command_.empty())
        return;
    const std::string& name = command_[0];
    if (Is(name, "BEGIN")) {
        StartBlock(command_.size() > 1 ? std::string_view(command_[1]) : std::string_view());
    } else if (Is(name, "END") || Is(name, "ENDBLOCK")) {
        block_ = Block::None;
    } else if (block_ != Block::Other && block_ != Block::None && Is(name, "DIMENSIONS")) {
        ReadDimensions();
    } else if (block_ == Block::Data && Is(name, "FORMAT")) {
        ReadFormat();
    } else if (block_ != Block::Other && block_ != Block::None && Is(name, "TAXLABELS")) {
        taxLabels_.clear();
        for (std::size_t k = 1; k < command_.size(); ++k)
            taxLabels_.push_back(TaxonKey(command_[k], quoted_[k]));
    }
    command_.clear();
    quoted_.clear();
}

void MatrixReader::StartBlock(std::string_view name)
{
    if (Is(name, "TAXA")) {
        block_ = Block::Taxa;
        taxaCount_ = 0;
        taxLabels_.clear();
    } else if (Is(name, "DATA") || Is(name, "CHARACTERS")) {
        // Every matrix block states its own dimensions and format.
        block_ = Block::Data;
        ntax_ = nchar_ = 0;
        interleaved_ = transposed_ = false;
        gap_ = '-';
        match_ = '\0';
    } else {
        block_ = Block::Other;
    }
}

void MatrixReader::ReadDimensions()
{
    const std::size_t ntax = CountAfter(command_, "NTAX");
    if (block_ == Block::Taxa) {
        taxaCount_ = ntax;
        return;
    }
    ntax_ = ntax;
    nchar_ = CountAfter(command_, "NCHAR");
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
            EndMatrix();
            return i + 1;
        }
        if (atName_) {
            std::string name;
            const bool quoted = c == '\'' || c == '"';
            if (quoted) {
                i = Quoted(line, i, c, name);
            } else {
                const std::size_t start = i;
                while (i < line.size() && !EndsName(line[i]))
                    ++i;
                name.assign(line.substr(start, i - start));
            }
            row_ = static_cast<std::size_t>(&FindRow(std::move(name), quoted) - rows_.data());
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
            i += i < line.size();
            letters += '?';
        } else {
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

ParsedRow& MatrixReader::FindRow(std::string name, bool quoted)
{
    std::string key = TaxonKey(name, quoted);
    // Later blocks of an interleaved matrix usually list the rows in the order of the first.
    if (expected_ < rows_.size() && keys_[expected_ - first_] == key)
        return rows_[expected_++];
    const auto it = byKey_.find(key);
    std::size_t r;
    if (it != byKey_.end()) {
        r = it->second;
    } else {
        // A row keeps the spelling its name first has, as Biopython keeps it.
        r = rows_.size();
        rows_.push_back(ParsedRow{std::move(name), {}, {}, {}});
        // Rows of a declared length get their room at once, when the file can hold it.
        if (nchar_ > 0 && nchar_ <= fileSize_)
            rows_.back().letters.reserve(nchar_);
        byKey_.emplace(key, r);
        keys_.push_back(std::move(key));
        rowLines_.push_back(lineNo_);
    }
    expected_ = r + 1;
    return rows_[r];
}

void MatrixReader::EndMatrix()
{
    const std::size_t count = rows_.size() - first_;
    const std::size_t ntax = ntax_ > 0            ? ntax_
                             : taxLabels_.empty() ? taxaCount_
                                                  : taxLabels_.size();
    if (ntax > 0 && count != ntax) {
        fault_ = "Not valid NEXUS file.\n The MATRIX on line " + std::to_string(matrixLine_) +
                 " holds " + std::to_string(count) + " rows, but NTAX says " +
                 std::to_string(ntax) + ".";
        return;
    }
    for (std::size_t r = first_; r < rows_.size(); ++r) {
        const std::string& key = keys_[r - first_];
        const std::string where = " on line " + std::to_string(rowLines_[r - first_]);
        if (!taxLabels_.empty() &&
            std::find(taxLabels_.begin(), taxLabels_.end(), key) == taxLabels_.end()) {
            fault_ = "Not valid NEXUS file.\n Taxon '" + rows_[r].name + "'" + where +
                     " is not among the TAXLABELS.";
            return;
        }
        if (nchar_ > 0 && rows_[r].letters.size() != nchar_) {
            fault_ = "Not valid NEXUS file.\n Row '" + rows_[r].name + "'" + where + " holds " +
                     std::to_string(rows_[r].letters.size()) + " letters, but NCHAR says " +
                     std::to_string(nchar_) + ".";
            return;
        }
    }
    // Gaps become "-"; a match character takes the first row's letter (a gap's match is a gap).
    if (count == 0)
        return;
    const std::string firstRow(rows_[first_].letters.data(), rows_[first_].letters.size());
    for (std::size_t r = first_; r < rows_.size(); ++r) {
        RowLetters& letters = rows_[r].letters;
        for (std::size_t i = 0; i < letters.size(); ++i) {
            const char c = letters[i];
            if (c == gap_)
                letters[i] = '-';
            else if (r > first_ && match_ != '\0' && c == match_ && i < firstRow.size())
                letters[i] = firstRow[i] == gap_ ? '-' : firstRow[i];
        }
    }
}

bool MatrixReader::Finish()
{
    // A file that ends inside a matrix is checked as far as it goes.
    if (inMatrix_ && fault_.empty()) {
        inMatrix_ = false;
        EndMatrix();
    }
    if (!fault_.empty()) {
        rows_.clear();
        return false;
    }
    return sawMatrix_;
}

}  // namespace qv::reader::nexus
