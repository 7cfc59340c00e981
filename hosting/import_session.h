// Reading sequences from a file through the first import filter that accepts it: the probe,
// the filter calls and the copies of letters and names, shared by Open and Add.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <string_view>
#include <vector>

#include "host_env.h"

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
        return std::string_view(data_.get() + offsets_[i], end - offsets_[i]);
    }
    std::string_view Name(int i) const
    {
        const size_t end = i + 1 < Count() ? nameOffsets_[i + 1] - 1 : names_.size() - 1;
        return std::string_view(names_.data() + nameOffsets_[i], end - nameOffsets_[i]);
    }

    ImportedSeqs() = default;
    ImportedSeqs(const ImportedSeqs&) = delete;
    ImportedSeqs& operator=(const ImportedSeqs&) = delete;
    ~ImportedSeqs() { StopPreparing(); }

    // Makes an empty block of `bytes` and has a second thread ask the kernel for its pages
    // while the filter reads the file, so that the clearing of fresh memory, a large part
    // of a big import, runs beside the reading instead of after it. Reserve takes the block
    // when it is large enough. Without the block or the thread it does nothing more.
    void PrepareBlock(size_t bytes);
    // Waits for the preparing thread (Reserve, Clear and the destructor do so too).
    void StopPreparing();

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

    // Null-terminated lists of the texts, valid while this object lives unchanged.
    std::vector<char*> LetterList();
    std::vector<char*> NameList();

private:
    void Grow(size_t bytes);

    struct FreeDeleter {
        void operator()(char* p) const;
    };
    // Not zero-filled (only written bytes are ever read); large blocks ask for huge pages.
    std::unique_ptr<char, FreeDeleter> data_;
    size_t size_ = 0, capacity_ = 0;
    std::vector<size_t> offsets_;
    std::vector<char> names_;  // every name, each ended by a NUL
    std::vector<size_t> nameOffsets_;
    // The preparing thread, and how far into the block it may go.
    std::thread preparing_;
    std::atomic<size_t> prepareLimit_{0};
};

// Which message a faulty filter earns after the probe (Open and Add differ).
struct ImportMessages {
    int initFailed;   // InitGetSeq missing or -1
    int laterFailed;  // a later entry missing, or a count or length of 0
};

inline constexpr ImportMessages OpenMessages{7035, 7035};
inline constexpr ImportMessages AddMessages{7037, 7037};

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

} // namespace qv
