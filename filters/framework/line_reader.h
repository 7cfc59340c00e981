// Buffered line reading over one open file with seeking, for the import filters.
// Lines are returned whole, whatever their length, with their line end.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace qv::reader {

class LineReader {
public:
    LineReader() = default;
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    bool Open(const char* path);
    void Close();
    bool IsOpen() const { return file_ != nullptr; }

    // Positions the next ReadLine at a byte offset. Seeking inside the bytes already
    // buffered costs nothing, so stepping through entries in file order stays sequential.
    bool Seek(std::uint64_t offset);

    // Reads the next line with its line end (a last line without one is a line too).
    // False when nothing is left; the current line is then empty.
    bool ReadLine();

    std::string_view Line() const { return line_; }
    std::uint64_t LineOffset() const { return lineOffset_; }
    // Offset just after the current line: where the next ReadLine starts.
    std::uint64_t NextOffset() const { return bufOffset_ + pos_; }

private:
    bool Fill();

    std::FILE* file_ = nullptr;
    std::vector<char> buf_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    std::uint64_t bufOffset_ = 0;  // file offset of buf_[0]
    std::size_t chunk_ = 0;        // next read size; small after a seek, growing when sequential
    bool eof_ = false;
    std::string_view line_;
    std::uint64_t lineOffset_ = 0;
};

}  // namespace qv::reader
