// Reads the character matrix of a NEXUS file line by line: commands are split into tokens
// (words, 'quoted' and "quoted" texts, "=", with [comments] of any depth left out) up to their
// ";"; the DATA or CHARACTERS block's DIMENSIONS, FORMAT and MATRIX are read, every other
// command and block is passed over.
#pragma once

#include "parsed_format.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv::reader::nexus {

class MatrixReader {
public:
    MatrixReader(std::vector<ParsedRow>& rows, std::uint64_t fileSize)
        : rows_(rows), byName_(rows), fileSize_(fileSize)
    {
    }

    // Reads the next line (without its line end).
    void Line(std::string_view line);
    // True once the first matrix has been read to its ";".
    bool Done() const { return done_; }
    // Writes gaps as "-" and match characters as the first row's letters; false when the
    // file held no matrix that can be read.
    bool Finish();

private:
    enum class Block { None, Data, Other };

    std::size_t Comment(std::string_view line, std::size_t i);
    std::size_t Quoted(std::string_view line, std::size_t i, char quote, std::string& out) const;
    std::size_t CommandLine(std::string_view line, std::size_t i);
    void EndWord();
    void RunCommand();
    void ReadFormat();
    std::size_t MatrixLine(std::string_view line, std::size_t i);

    std::vector<ParsedRow>& rows_;
    RowsByName byName_;
    std::uint64_t fileSize_;
    int commentDepth_ = 0;
    Block block_ = Block::None;
    std::vector<std::string> command_;
    std::string word_;
    bool inMatrix_ = false;
    bool done_ = false;
    bool transposed_ = false;

    // FORMAT and DIMENSIONS.
    std::size_t nchar_ = 0;
    bool interleaved_ = false;
    char gap_ = '-';
    char match_ = '\0';

    // Where the matrix stands: the row letters go to and whether a name comes next.
    std::size_t row_ = 0;
    bool atName_ = true;
};

}  // namespace qv::reader::nexus
