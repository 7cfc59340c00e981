// Reads the character matrices of a NEXUS file line by line: commands are split into tokens
// (words, 'quoted' and "quoted" texts, "=", with [comments] of any depth left out) up to their
// ";"; the TAXA block's DIMENSIONS and TAXLABELS and every DATA or CHARACTERS block's
// DIMENSIONS, FORMAT and MATRIX are read, every other command and block is passed over. Each
// matrix is one alignment, checked against the counts its blocks declare.
#pragma once

#include "parsed_format.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qv::reader::nexus {

// The key two spellings of one taxon share: in an unquoted name "_" stands for a blank, so
// `Homo_sapiens` and 'Homo sapiens' are the same taxon.
std::string TaxonKey(std::string_view name, bool quoted);

class MatrixReader {
public:
    MatrixReader(std::vector<ParsedRow>& rows, std::uint64_t fileSize)
        : rows_(rows), fileSize_(fileSize)
    {}

    // Reads the next line (without its line end).
    void Line(std::string_view line);
    // True once a fault has been found; the rest of the file is not read.
    bool Done() const { return !fault_.empty(); }
    // False when the file held no matrix that can be read, or one that disagrees with its
    // counts; Fault() then says why (empty: nothing to say, no matrix at all).
    bool Finish();
    const std::string& Fault() const { return fault_; }

private:
    enum class Block { None, Taxa, Data, Other };

    std::size_t Comment(std::string_view line, std::size_t i);
    std::size_t Quoted(std::string_view line, std::size_t i, char quote, std::string& out) const;
    std::size_t CommandLine(std::string_view line, std::size_t i);
    void EndWord();
    void RunCommand();
    void StartBlock(std::string_view name);
    void ReadDimensions();
    void ReadFormat();
    std::size_t MatrixLine(std::string_view line, std::size_t i);
    ParsedRow& FindRow(std::string name, bool quoted);
    // The matrix's ";": gaps and match characters resolved, the counts checked.
    void EndMatrix();

    std::vector<ParsedRow>& rows_;
    std::uint64_t fileSize_;
    std::size_t lineNo_ = 1;  // the "#NEXUS" line is read before the reader starts
    int commentDepth_ = 0;
    Block block_ = Block::None;
    std::vector<std::string> command_;
    std::vector<bool> quoted_;  // whether each token of command_ was quoted
    std::string word_;
    bool inMatrix_ = false;
    bool sawMatrix_ = false;
    bool transposed_ = false;
    std::string fault_;

    // The TAXA block: its NTAX and labels (keys), which every later matrix must name.
    std::size_t taxaCount_ = 0;
    std::vector<std::string> taxLabels_;

    // The current DATA or CHARACTERS block's DIMENSIONS and FORMAT.
    std::size_t ntax_ = 0;
    std::size_t nchar_ = 0;
    bool interleaved_ = false;
    char gap_ = '-';
    char match_ = '\0';

    // The current matrix: its first line, first row, the rows by key, the row letters go to
    // and whether a name comes next.
    std::size_t matrixLine_ = 0;
    std::size_t first_ = 0;
    std::unordered_map<std::string, std::size_t> byKey_;
    std::size_t expected_ = 0;
    std::vector<std::string> keys_;      // key of each row of the current matrix
    std::vector<std::size_t> rowLines_;  // the line each of them opens on
    std::size_t row_ = 0;
    bool atName_ = true;
};

}  // namespace qv::reader::nexus
