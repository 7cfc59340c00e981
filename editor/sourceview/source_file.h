// A text file shown line by line without loading it: an index of line start offsets built in
// two passes, and reads of single lines or of printed lines straight from the file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace qv {

class SourceFile {
public:
    // Opens the file (binary) and builds the index; false when it cannot be opened or read.
    bool Open(const std::string& path);
    bool IsOpen() const { return fp_ != nullptr; }

    // Lines: line breaks + 1, at least 1.
    std::int64_t LineCount() const { return lineCount_; }
    // The longest line in bytes, its line break included; at least 1.
    int MaxLineLen() const { return maxLineLen_; }
    std::uint64_t FileSize() const { return size_; }
    // Offset where line k starts; LineStart(LineCount()) is the file size.
    std::uint64_t LineStart(std::int64_t k) const;
    // Bytes the index takes.
    std::size_t IndexBytes() const { return starts_.capacity() * sizeof(starts_[0]); }

    // Up to maxChars bytes of line `line` from column `col`, stopping after its line feed,
    // with trailing white space (blanks, tabs, CR, LF, other spaces) removed. Empty when the
    // column lies beyond the line.
    std::string ReadLine(std::int64_t line, std::int64_t col, int maxChars);

    // Sequential reading for printing, from the start of the file: the next printed line of
    // at most maxChars bytes (a longer file line continues in the next call), trailing white
    // space removed. False at the end of the file.
    void Rewind();
    bool NextPrintedLine(int maxChars, std::string& out);

private:
    struct Closer {
        void operator()(std::FILE* f) const
        {
            if (f)
                std::fclose(f);
        }
    };
    std::unique_ptr<std::FILE, Closer> file_;
    std::FILE* fp_ = nullptr;
    std::vector<std::uint32_t> starts_;
    std::int64_t lineCount_ = 1;
    int maxLineLen_ = 1;
    std::uint64_t size_ = 0;
    std::uint64_t printPos_ = 0;  // where the next printed line starts
};

// Removes trailing blanks, tabs, CR, LF, vertical tabs and form feeds.
void TrimTrailingSpace(std::string& s);

}  // namespace qv
