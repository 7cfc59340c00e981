// The frame every export filter shares: the sequence lists, buffered output, and a save that
// writes beside the target and replaces it only once the new file is complete.
#ifndef QV_EXPORT_FRAME_H
#define QV_EXPORT_FRAME_H

#include "entry_barrier.h"
#include "export_filter.h"
#include "qv_export.h"

#include <cstddef>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

namespace qv::exportframe {

// One sequence as handed over by the host.
struct SeqText {
    std::string_view letters;
    std::string_view name;
};

// The sequences of two parallel null-terminated lists, up to the first position where either
// list ends. Null lists hold no sequences.
std::vector<SeqText> CollectSequences(char* const* letters, char* const* names);

// The same lists with only the names measured: the letters of sequence i are the text at
// letters[i], up to its NUL.
struct UnmeasuredSeqs {
    std::vector<const char*> letters;
    std::vector<std::string_view> names;
};
UnmeasuredSeqs CollectUnmeasured(char* const* letters, char* const* names);

// Output buffered in memory and written to an open file descriptor in large pieces. The first
// failed write is remembered; later output is dropped.
class OutBuffer {
public:
    explicit OutBuffer(int fd, std::size_t capacity = std::size_t(1) << 20);
    OutBuffer(const OutBuffer&) = delete;
    OutBuffer& operator=(const OutBuffer&) = delete;

    void Put(std::string_view s)
    {
        if (s.size() <= buf_.size() - used_) {
            std::memcpy(buf_.data() + used_, s.data(), s.size());
            used_ += s.size();
        } else {
            PutLarge(s);
        }
    }
    void Put(char c)
    {
        if (used_ == buf_.size())
            Flush();
        buf_[used_++] = c;
    }
    void Fill(char c, std::size_t n);
    // Room for at least n bytes (n no larger than the capacity); Commit tells how many of
    // them were filled.
    char* Reserve(std::size_t n)
    {
        if (n > buf_.size() - used_)
            Flush();
        return buf_.data() + used_;
    }
    void Commit(std::size_t n) { used_ += n; }

    // Writes everything buffered; false once any write has failed.
    bool Flush();
    bool Ok() const { return ok_; }
    // The system's error number of the first failed write (0 while none failed).
    int Error() const { return error_; }
    // Hands written data to the disk as it goes, for a file that is synced when complete.
    void StartWriteback() { writeback_ = true; }

private:
    void PutLarge(std::string_view s);
    void WriteOut(const char* p, std::size_t n);

    int fd_;
    std::vector<char> buf_;
    std::size_t used_ = 0;
    std::size_t written_ = 0;  // bytes written to fd_ so far
    std::size_t queued_ = 0;   // of which writeback has been started
    bool writeback_ = false;
    bool ok_ = true;
    int error_ = 0;
};

// One block-wise format (MSF, CLUSTAL): block k shows positions [k * width, (k + 1) * width)
// of every sequence as one line each, followed by a trailer.
class BlockFormat {
public:
    virtual ~BlockFormat() = default;
    // Bytes of the line of s in the block starting at start, and the line itself.
    virtual std::size_t LineLength(const SeqText& s, std::size_t start) const = 0;
    virtual char* WriteLine(char* dst, const SeqText& s, std::size_t start) const = 0;
    // Sees the positions [from, to) of every sequence before the trailers of those blocks.
    virtual void ScanColumns(std::span<const SeqText> seqs, std::size_t from, std::size_t to) {}
    virtual std::size_t TrailerLength(std::size_t start) const = 0;
    virtual char* WriteTrailer(char* dst, std::size_t start) const = 0;
};

// Writes blockCount blocks of blockWidth positions. Blocks are assembled a group at a time in
// memory, reading each sequence front to back, because visiting every sequence once per
// block is dominated by cache misses on large alignments.
void WriteBlocks(OutBuffer& out, std::span<const SeqText> seqs, std::size_t blockWidth,
                 std::size_t blockCount, BlockFormat& format);

// Formats the sequences of one file.
using WriteFormat = void (*)(OutBuffer& out, std::span<const SeqText> seqs);
// Formats them measuring each sequence's letters only when it comes to be written. Measuring
// every sequence first reads all letters once more before the first byte is written; a
// format that needs no lengths beforehand starts writing at once.
using StreamFormat = void (*)(OutBuffer& out, const UnmeasuredSeqs& seqs);

// Writes fileName with format. An existing regular file is replaced only after the new
// contents have been written and synced to a file beside it, so a failed save leaves it as
// it was; when no file can be made beside it the save is refused (safe_replace.h). Failures
// are shown under caption, owned by owner, as "Error open file NAME: reason" or "Error
// writing file NAME: reason" (memory running out is one such reason). Returns 1 when the
// file was written, 0 otherwise.
int SaveSequences(QvWindow owner, const char* fileName, const char* caption, char* const* letters,
                  char* const* names, WriteFormat format);
int SaveSequences(QvWindow owner, const char* fileName, const char* caption, char* const* letters,
                  char* const* names, StreamFormat format);
// The same with the host's options (null for the defaults). While format runs, the options'
// style is exportframe::CurrentStyle() and what it notes in exportframe::CurrentReport() is
// told once after a successful save: in options->warning when the host gave room for it,
// otherwise in a warning box under caption.
int SaveSequences(QvWindow owner, const char* fileName, const char* caption, char* const* letters,
                  char* const* names, QvSaveOptions* options, WriteFormat format);
int SaveSequences(QvWindow owner, const char* fileName, const char* caption, char* const* letters,
                  char* const* names, QvSaveOptions* options, StreamFormat format);

}  // namespace qv::exportframe

#endif
