// Line reading with seeking: a mapped regular file, or one refill buffer that grows for
// long lines.
#include "line_reader.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#if defined(__unix__)
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace qv::reader {
namespace {
constexpr std::size_t kSmallChunk = 4096;

constexpr bool IsLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

bool SeekFile(std::FILE* f, std::uint64_t offset)
{
#if defined(_WIN32)
    return _fseeki64(f, static_cast<long long>(offset), SEEK_SET) == 0;
#else
    return fseeko(f, static_cast<off_t>(offset), SEEK_SET) == 0;
#endif
}
}  // namespace

LineReader::~LineReader()
{
    Close();
}

bool LineReader::Open(const char* path, Access access)
{
    Close();
    if (!path)
        return false;
    file_ = std::fopen(path, "rb");
    if (!file_)
        return false;
    std::setvbuf(file_, nullptr, _IONBF, 0);  // this class does the buffering
    std::error_code ec;
    size_ = std::filesystem::file_size(path, ec);
    if (ec)
        size_ = 0;
    bufOffset_ = 0;
    pos_ = end_ = 0;
    chunk_ = kSmallChunk;
    eof_ = false;
    tooLong_ = false;
    limit_ = UINT64_MAX;
    line_ = {};
    censusTaken_ = false;
    (void)access;
#if defined(__unix__)
    // Mapping spares copying the file into a buffer and, for the block formats, gathering
    // every row's letters in fresh memory before the host takes them.
    struct stat st {};
    if (access == Access::MapWhenPossible && ::fstat(fileno(file_), &st) == 0 &&
        S_ISREG(st.st_mode) && st.st_size > 0 &&
        static_cast<std::uint64_t>(st.st_size) <= SIZE_MAX) {
        void* m = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE,
                         fileno(file_), 0);
        if (m != MAP_FAILED) {
            map_ = static_cast<const char*>(m);
            mapSize_ = static_cast<std::size_t>(st.st_size);
            size_ = mapSize_;
            end_ = mapSize_;
        }
    }
#endif
    return true;
}

void LineReader::SetReadLimit(std::uint64_t bytes)
{
    limit_ = bytes;
    if (map_) {
        end_ = MappedEnd();
        pos_ = std::min(pos_, end_);
    }
}

std::size_t LineReader::MappedEnd() const
{
    return static_cast<std::size_t>(std::min<std::uint64_t>(mapSize_, limit_));
}

void LineReader::Close()
{
#if defined(__unix__)
    if (map_)
        ::munmap(const_cast<char*>(map_), mapSize_);
#endif
    map_ = nullptr;
    mapSize_ = 0;
    dropped_ = 0;
    if (file_)
        std::fclose(file_);
    file_ = nullptr;
    buf_.clear();
    buf_.shrink_to_fit();
    pos_ = end_ = 0;
    line_ = {};
}

bool LineReader::Seek(std::uint64_t offset)
{
    if (!file_)
        return false;
    line_ = {};
    if (map_) {
        pos_ = static_cast<std::size_t>(std::min<std::uint64_t>(offset, end_));
        // Pages read again from here on are resident again and handed back again later.
        dropped_ = std::min(dropped_, pos_);
        eof_ = false;
        return true;
    }
    if (offset >= bufOffset_ && offset <= bufOffset_ + end_) {
        pos_ = static_cast<std::size_t>(offset - bufOffset_);
        if (pos_ < end_)
            return true;
    }
    if (!SeekFile(file_, offset))
        return false;
    bufOffset_ = offset;
    pos_ = end_ = 0;
    eof_ = false;
    chunk_ = kSmallChunk;
    return true;
}

void LineReader::DropMappedBefore(std::size_t offset)
{
#if defined(__unix__)
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t from = dropped_ / page * page;
    const std::size_t to = offset / page * page;
    // Only the mapping's page table entries go: the file's pages stay in the page cache.
    if (to > from && ::madvise(const_cast<char*>(map_) + from, to - from, MADV_DONTNEED) == 0)
        dropped_ = to;
#else
    (void)offset;
#endif
}

bool LineReader::Fill()
{
    if (eof_ || !file_)
        return false;
    if (map_) {
        // Every byte up to the end is there already.
        eof_ = true;
        return false;
    }
    // Keep the unread part at the front so a line being assembled stays contiguous.
    if (pos_ > 0) {
        std::memmove(buf_.data(), buf_.data() + pos_, end_ - pos_);
        bufOffset_ += pos_;
        end_ -= pos_;
        pos_ = 0;
    }
    // The unread bytes are the start of one line; it may not grow without bound.
    if (end_ >= MaxLineBytes) {
        tooLong_ = true;
        eof_ = true;
        return false;
    }
    if (buf_.size() < end_ + chunk_)
        buf_.resize(end_ + chunk_);
    std::size_t want = chunk_;
    const std::uint64_t filled = bufOffset_ + end_;
    if (limit_ != UINT64_MAX)
        want = filled >= limit_
                   ? 0
                   : static_cast<std::size_t>(std::min<std::uint64_t>(want, limit_ - filled));
    const std::size_t n = want ? std::fread(buf_.data() + end_, 1, want, file_) : 0;
    end_ += n;
    if (chunk_ < LargestPieceBytes)
        chunk_ *= 2;
    if (n == 0) {
        eof_ = true;
        return false;
    }
    return true;
}

bool LineReader::ReadLine()
{
    line_ = {};
    if (!file_)
        return false;
    if (map_) {
        if (pos_ >= end_)
            return false;
        // The search stops where a line would be too long, as the buffer would stop growing.
        const std::size_t window = std::min(end_ - pos_, MaxLineBytes + 1);
        std::size_t length = LineLength(std::string_view(map_ + pos_, window), false);
        if (length == window && window < end_ - pos_)
            length = MaxLineBytes + 1;  // no line end in the window
        const std::size_t stop = pos_ + length;
        if (stop - pos_ > MaxLineBytes) {
            tooLong_ = true;
            eof_ = true;
            pos_ = end_;
            return false;
        }
        lineOffset_ = pos_;
        line_ = std::string_view(map_ + pos_, stop - pos_);
        pos_ = stop;
        DropBehind();
        return true;
    }
    std::size_t searched = pos_;
    for (;;) {
        // A line end already in the buffer (a CR at its end waits for the next byte).
        const std::size_t rest = end_ - searched;
        const std::size_t found =
            rest ? LineLength(std::string_view(buf_.data() + searched, rest), true) : 0;
        if (found && (found < rest || IsLineEnd(buf_[end_ - 1]))) {
            const std::size_t stop = searched + found;
            lineOffset_ = bufOffset_ + pos_;
            line_ = std::string_view(buf_.data() + pos_, stop - pos_);
            pos_ = stop;
            return true;
        }
        // Bytes of this line seen so far that hold no line end (a CR at the end is looked at
        // again with the byte after it).
        const std::size_t done = end_ - pos_ - (rest && buf_[end_ - 1] == '\r' ? 1 : 0);
        if (!Fill()) {
            if (tooLong_) {
                pos_ = end_;
                return false;
            }
            if (end_ == pos_)
                return false;
            lineOffset_ = bufOffset_ + pos_;
            line_ = std::string_view(buf_.data() + pos_, end_ - pos_);
            pos_ = end_;
            return true;
        }
        searched = pos_ + done;
    }
}

std::size_t LineReader::LineLength(std::string_view text, bool more)
{
    const char* p = text.data();
    const std::size_t n = text.size();
    // Searched a step at a time, so that a file of one kind of line end is never searched to
    // its end for the other kind at every line.
    constexpr std::size_t kStep = 4096;
    for (std::size_t from = 0; from < n; from += kStep) {
        const std::size_t len = std::min(kStep, n - from);
        const void* lf = std::memchr(p + from, '\n', len);
        const std::size_t lfAt =
            lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - p) : from + len;
        // A CR before the LF ends the line there, unless the LF follows it at once.
        if (const void* cr = std::memchr(p + from, '\r', lfAt - from)) {
            const std::size_t crAt = static_cast<std::size_t>(static_cast<const char*>(cr) - p);
            if (crAt + 1 < n)
                return crAt + 1 + (p[crAt + 1] == '\n' ? 1 : 0);
            return more ? 0 : n;
        }
        if (lf)
            return lfAt + 1;
    }
    return n;
}

const LineReader::ByteCensus& LineReader::Census()
{
    if (censusTaken_)
        return census_;
    censusTaken_ = true;
    census_ = ByteCensus{};
    bool crEnded = false;  // the bytes before ended in a CR
    VisitBytes([&](std::string_view bytes, std::uint64_t at) {
        const char* p = bytes.data();
        const std::size_t n = bytes.size();
        if (const void* nul = std::memchr(p, '\0', n))
            census_.firstNul = at + static_cast<std::uint64_t>(static_cast<const char*>(nul) - p);
        if (!census_.loneCr) {
            census_.loneCr = crEnded && p[0] != '\n';
            for (std::size_t i = 0; !census_.loneCr;) {
                const void* cr = std::memchr(p + i, '\r', n - i);
                if (!cr)
                    break;
                i = static_cast<std::size_t>(static_cast<const char*>(cr) - p) + 1;
                census_.loneCr = i < n && p[i] != '\n';
            }
            crEnded = p[n - 1] == '\r';
        }
        return census_.firstNul == UINT64_MAX;
    });
    // A CR as the file's last byte ends its last line alone.
    census_.loneCr = census_.loneCr || (crEnded && census_.firstNul == UINT64_MAX);
    return census_;
}

// Calls visit(bytes, offset) for the file's bytes in order, without moving the reading
// position, until it says to stop: the mapped ones in pieces small enough to stay in the
// processor's cache while visit looks at them more than once, the others read in pieces.
// The mapped pages stay: only the block formats ask this of a mapped file, and their pass
// over the letters keeps every page of the file resident anyway.
template <typename Visit> void LineReader::VisitBytes(Visit&& visit)
{
    if (map_) {
        constexpr std::size_t kPiece = std::size_t(256) << 10;
        const std::size_t n = MappedEnd();
        for (std::size_t at = 0; at < n; at += kPiece)
            if (!visit(std::string_view(map_ + at, std::min(kPiece, n - at)),
                       static_cast<std::uint64_t>(at)))
                break;
        return;
    }
#if defined(__unix__)
    if (!file_)
        return;
    std::vector<char> piece(LargestPieceBytes);
    for (std::uint64_t at = 0;;) {
        const ssize_t n =
            ::pread(fileno(file_), piece.data(), piece.size(), static_cast<off_t>(at));
        if (n <= 0 || !visit(std::string_view(piece.data(), static_cast<std::size_t>(n)), at))
            return;
        at += static_cast<std::uint64_t>(n);
    }
#endif
}

std::uint64_t LineReader::LineNumberAt(std::uint64_t offset)
{
    // LF, CR LF and a lone CR each end one line: every CR and every LF, less the CR LF pairs.
    std::uint64_t line = 1;
    bool crEnded = false;  // the bytes before ended in a CR
    VisitBytes([&](std::string_view bytes, std::uint64_t at) {
        const std::string_view b = bytes.substr(
            0, static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), offset - at)));
        if (b.empty())
            return false;
        line += static_cast<std::uint64_t>(std::count(b.begin(), b.end(), '\r') +
                                           std::count(b.begin(), b.end(), '\n'));
        line -= crEnded && b.front() == '\n';
        for (std::size_t i = 0;;) {
            const void* cr = std::memchr(b.data() + i, '\r', b.size() - i);
            if (!cr)
                break;
            i = static_cast<std::size_t>(static_cast<const char*>(cr) - b.data()) + 1;
            line -= i < b.size() && b[i] == '\n';
        }
        crEnded = b.back() == '\r';
        return at + bytes.size() < offset;
    });
    return line;
}

}  // namespace qv::reader
