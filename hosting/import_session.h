// Reading sequences from a file through the first import filter that accepts it: the probe,
// the filter calls and the copies of letters and names, shared by Open and Add.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host_env.h"
#include "large_block.h"

namespace qv {

// The imported sequences: every row's letters one after another in one block (each ended by
// a NUL), so a large file costs one growing allocation instead of one per row. A filter
// writes each row straight into the block: the letters are copied once, not twice. The names
// share a second block the same way. A document may keep this object alive and read its rows
// from the blocks (AlignmentDoc's text owner), so the letters are never copied again.
class ImportedSeqs {
public:
    int Count() const { return static_cast<int>(offsets_.size()); }
    std::string_view Letters(int i) const
    {
        const size_t end = i + 1 < Count() ? offsets_[i + 1] - 1 : size_ - 1;
        return std::string_view(block_.Data() + offsets_[i], end - offsets_[i]);
    }
    std::string_view Name(int i) const
    {
        const size_t end = i + 1 < Count() ? nameOffsets_[i + 1] - 1 : names_.size() - 1;
        return std::string_view(names_.data() + nameOffsets_[i], end - nameOffsets_[i]);
    }

    ImportedSeqs() = default;
    ImportedSeqs(const ImportedSeqs&) = delete;
    ImportedSeqs& operator=(const ImportedSeqs&) = delete;

    // Makes an empty block of `bytes` and has a second thread fault its pages in (the kernel
    // clears each) while the filters are probed and the file is scanned, and on while the
    // rows are copied, so that clearing fresh memory, a large part of a big import, runs
    // beside that work. Reserve takes the block when it is large enough. Without the block or
    // the thread nothing more happens.
    void PrepareBlock(size_t bytes);
    // Waits for the preparing thread (Reserve, Clear and the destructor do so too).
    void StopPreparing();
    size_t Capacity() const { return block_.Capacity(); }

    void Reserve(size_t rows, size_t letterBytes);
    // Room for room bytes at the end of the block, valid until the next change; CommitSlot
    // then keeps its first len bytes (len < room) as the next row.
    char* Slot(size_t room);
    void CommitSlot(size_t len);
    void AddName(std::string_view name);
    void Clear();
    // Forgets the rows and names but keeps the block for the next rows.
    void ClearRows();
    // After the last row: gives back the whole huge pages of the block beyond the rows.
    void ReleaseUnused();

    // The annotation lines the filter gave (the channel text of import_filter.h): the
    // alignment's, and row i's (empty for none).
    const std::string& AlignmentAnnotations() const { return alignmentAnnotations_; }
    std::string_view RowAnnotations(int i) const
    {
        return static_cast<size_t>(i) < rowAnnotations_.size()
                   ? std::string_view(rowAnnotations_[static_cast<size_t>(i)])
                   : std::string_view();
    }
    bool HasAnnotations() const
    {
        return !alignmentAnnotations_.empty() || !rowAnnotations_.empty();
    }
    void SetAlignmentAnnotations(std::string text) { alignmentAnnotations_ = std::move(text); }
    void SetRowAnnotations(int i, std::string_view text);

    // Null-terminated lists of the texts, valid while this object lives unchanged.
    std::vector<char*> LetterList();
    std::vector<char*> NameList();

private:
    void Grow(size_t bytes);

    // Not zero-filled (only written bytes are ever read); large blocks ask for huge pages.
    LargeBlock block_;
    size_t size_ = 0;
    std::vector<size_t> offsets_;
    std::vector<char> names_;  // every name, each ended by a NUL
    std::vector<size_t> nameOffsets_;
    std::string alignmentAnnotations_;
    std::vector<std::string> rowAnnotations_;  // up to the last row that has lines
};

// Which message a faulty filter earns after the probe (Open and Add differ).
struct ImportMessages {
    int initFailed;   // InitGetSeq missing or -1
    int laterFailed;  // a later entry missing, or a count or length of 0
};

inline constexpr ImportMessages OpenMessages{MsgOpenFilterInvalid, MsgOpenFilterInvalid};
inline constexpr ImportMessages AddMessages{MsgFormatInvalid, MsgFormatInvalid};

// The size of the letter block made ready for an import of every sequence of fileName: the
// file's size and a 32nd (the letters never outnumber the file's bytes; the NULs ending the
// rows need a little more), or 0 for a file under 8 MB or one that cannot be read.
size_t PreparedBlockBytes(const std::string& fileName);

// The longest sequence a file may hold: length x 1.3 must not exceed 32767.0.
bool LongestLengthAccepted(long maxLength);

// What the chosen filter offered, for a caller that must say what the limits left out:
// its sequence count and its bound of the longest sequence (0 while not yet asked).
struct ImportOffer {
    int count = 0;
    long maxLength = 0;
};

// Probes the [OpenSequences] filters in order and imports at most `limit` sequences (the
// rest are ignored; letters are cut to MaxSeqLength). Result 1 with out filled, 0 nothing
// chosen (or the filter reported its own error), -1 failure (message shown, or no filter
// accepted the file, silently). The caller has checked that the section has keys. offer,
// when given, receives what the filter offered.
int ImportViaFilters(const HostEnv& env, const std::string& fileName, int mode, int limit,
                     const ImportMessages& msgs, ImportedSeqs& out, ImportOffer* offer = nullptr);

// The [OpenSequences] key of the first filter that accepts fileName as it stands on disk (its
// format), empty when none does or the file cannot be read.
std::string AcceptingFilterKey(const HostEnv& env, const std::string& fileName);

}  // namespace qv
