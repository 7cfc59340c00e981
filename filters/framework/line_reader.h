// Line reading over one open file with seeking, for the import filters. A regular file is
// mapped, so its lines are read where the page cache holds them and stay valid until Close;
// anything else is read through one refill buffer.
// Lines are returned whole with their line end, up to MaxLineBytes; a longer line ends the
// reading (the file is then not a sequence file, and is never pulled into memory whole).
// A line ends at LF, CR LF or a lone CR (files of old Mac programs, and files mixing them).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace qv::reader {

class LineReader {
public:
    // Far beyond any line of a sequence file (a row holds at most 32767 letters).
    static constexpr std::size_t MaxLineBytes = std::size_t(1) << 26;

    LineReader() = default;
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // How a regular file is read: through the buffer, as pipes and files of unknown size
    // always are, or mapped when the system allows it (its pages then count as the
    // process's resident memory while they are mapped).
    enum class Access { Buffered, MapWhenPossible };

    bool Open(const char* path, Access access = Access::Buffered);
    void Close();
    bool IsOpen() const { return file_ != nullptr; }

    // Positions the next ReadLine at a byte offset. Seeking inside the bytes already
    // buffered costs nothing, so stepping through entries in file order stays sequential.
    bool Seek(std::uint64_t offset);

    // Reads the next line with its line end (a last line without one is a line too).
    // False when nothing is left; the current line is then empty.
    bool ReadLine();

    // The length of the line at the start of text with its line end (LF, CR LF or a lone
    // CR), all of text when it has none; 0 when text ends in a CR that more bytes could
    // still make a CR LF (more is true).
    static std::size_t LineLength(std::string_view text, bool more);

    // What one look over the whole file finds, without moving the reading position: where
    // its first NUL byte is (UINT64_MAX: none) and whether a CR stands without a LF after
    // it. Worked out once per opened file, on the first question.
    struct ByteCensus {
        std::uint64_t firstNul = UINT64_MAX;
        bool loneCr = false;
    };
    const ByteCensus& Census();
    // The number (from 1) of the line that holds the byte at offset.
    std::uint64_t LineNumberAt(std::uint64_t offset);

    // Whether the file is mapped: every line's text then stays valid until Close, not just
    // until the next ReadLine or Seek.
    bool Mapped() const { return map_ != nullptr; }
    // While a mapped file is read line by line, the pages more than this far behind the
    // reading position are handed back (in steps of the same size), so a large file read
    // front to back never makes the whole of it resident. Their text stays valid: read
    // again, it comes back from the page cache.
    static constexpr std::size_t DropBehindBytes = std::size_t(8) << 20;
    // The largest piece read at once (and handed to a SkipToLineStart sink).
    static constexpr std::size_t LargestPieceBytes = std::size_t(1) << 20;
    // The mapped bytes [offset, offset + length); empty when the file is not mapped or the
    // range lies outside it.
    std::string_view MappedBytes(std::uint64_t offset, std::size_t length) const
    {
        if (!map_ || offset > mapSize_ || length > mapSize_ - offset)
            return {};
        return std::string_view(map_ + offset, length);
    }

    // Consumes whole lines up to the next line that begins with c (which the next ReadLine
    // returns), handing the consumed bytes to sink in spans that may cut lines anywhere.
    // False when the end of the file came first. Works on the buffer in bulk, far faster
    // than reading those lines one by one.
    template <typename Sink> bool SkipToLineStart(char c, Sink&& sink);

    // Makes the reader treat the file as ending after `bytes` bytes (for quick file tests
    // that must not pull a large file without line ends into memory).
    void SetReadLimit(std::uint64_t bytes);

    // True once a line longer than MaxLineBytes was met; reading then stops as at the end of
    // the file. Stays set until the next Open.
    bool LineTooLong() const { return tooLong_; }

    // Size of the open file in bytes (0 when unknown).
    std::uint64_t Size() const { return size_; }

    std::string_view Line() const { return line_; }
    std::uint64_t LineOffset() const { return lineOffset_; }
    // Offset just after the current line: where the next ReadLine starts.
    std::uint64_t NextOffset() const { return bufOffset_ + pos_; }

private:
    bool Fill();
    // Hands back the mapped pages far enough behind the reading position.
    void DropBehind()
    {
        if (map_ && pos_ > dropped_ + 2 * DropBehindBytes)
            DropMappedBefore(pos_ - DropBehindBytes);
    }
    void DropMappedBefore(std::size_t offset);
    template <typename Visit> void VisitBytes(Visit&& visit);
    const char* Data() const { return map_ ? map_ : buf_.data(); }
    // Where the mapped bytes end for reading: the file's end or the read limit.
    std::size_t MappedEnd() const;

    std::FILE* file_ = nullptr;
    // The mapped file (read-only), or null when the buffer is used.
    const char* map_ = nullptr;
    std::size_t mapSize_ = 0;
    std::size_t dropped_ = 0;  // the mapped pages before this offset were handed back
    std::vector<char> buf_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    std::uint64_t bufOffset_ = 0;  // file offset of buf_[0]
    std::size_t chunk_ = 0;        // next read size; small after a seek, growing when sequential
    bool eof_ = false;
    bool tooLong_ = false;
    std::uint64_t size_ = 0;
    std::uint64_t limit_ = UINT64_MAX;
    std::string_view line_;
    std::uint64_t lineOffset_ = 0;
    bool censusTaken_ = false;
    ByteCensus census_;
};

template <typename Sink> bool LineReader::SkipToLineStart(char c, Sink&& sink)
{
    line_ = {};
    if (!file_)
        return false;
    // The unread data always begins at the start of a line.
    bool lineStart = true;
    for (;;) {
        const char* base = Data();
        // A mapped file is taken a piece at a time as well, so that the pages behind are
        // handed back on the way through a long stretch without the character.
        const std::size_t stop = map_ ? std::min(end_, pos_ + LargestPieceBytes) : end_;
        std::size_t from = pos_;
        while (from < stop) {
            if (lineStart && base[from] == c) {
                sink(std::string_view(base + pos_, from - pos_));
                pos_ = from;
                DropBehind();
                return true;
            }
            const void* hit = std::memchr(base + from + 1, c, stop - from - 1);
            if (!hit) {
                lineStart = base[stop - 1] == '\n' || base[stop - 1] == '\r';
                from = stop;
                break;
            }
            from = static_cast<std::size_t>(static_cast<const char*>(hit) - base);
            // After a CR the line has ended, whether a LF follows or not: c is no LF.
            lineStart = base[from - 1] == '\n' || base[from - 1] == '\r';
        }
        sink(std::string_view(base + pos_, stop - pos_));
        pos_ = stop;
        if (map_ && pos_ < end_) {
            DropBehind();
            continue;
        }
        if (!Fill())
            return false;
    }
}

}  // namespace qv::reader
