// Shared hooks of the block formats (GCG/MSF, CLUSTAL): the entries are the lines of the
// first block and entry i is line i of every block.
#pragma once

#include "reader_format.h"
#include "text_tools.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv::reader {

class BlockFormat : public ReaderFormat {
public:
    ScanResult Scan(LineReader& in, bool forDialog, ScanOutput& out) override;
    bool Description(LineReader& in, const std::vector<EntryRef>& entries, int index,
                     std::string& out) override;
    bool Letters(LineReader& in, const std::vector<EntryRef>& entries, int index,
                 std::string& out) override;
    long MaxLength(LineReader& in, const std::vector<EntryRef>& entries,
                   const std::vector<int>& chosen) override;
    void Reset() override;
    bool ReadsMappedFile() const override { return true; }

    // How the name and the letters of a block line are told apart: a fixed name field of
    // 15 characters and a space (this editor's own files, where names may hold spaces), or
    // the first word followed by the letters (other programs, any name column width).
    // The fixed field is used when every line of the first block fits it, unless all those
    // lines have their letters start in one column left of it.
    static bool ChooseFixedLayout(const std::vector<std::string_view>& firstBlock);
    // Whether every line of the first block fits the fixed field and some name in it holds
    // a blank between two words: a name only the fixed layout can carry.
    static bool FixedNamesHoldBlanks(const std::vector<std::string_view>& firstBlock);
    // Splits a block line into its name and its part, trimmed on the right; a count at the
    // part's end stays in it (see WithoutCount).
    static void SplitLine(std::string_view line, bool fixed, std::string_view& name,
                          std::string_view& letters);

protected:
    // The layout of the file's block lines. A format may look beyond the first block (the
    // reader may be moved); by default the block alone decides.
    virtual bool FixedLayout(LineReader& in, const std::vector<std::string_view>& firstBlock)
    {
        (void)in;
        return ChooseFixedLayout(firstBlock);
    }

    // Reads from the start of the file up to the first line of block 1, which is then the
    // current line; false when there is none.
    virtual bool PositionOnFirstBlock(LineReader& in) const = 0;
    // The same, found again without reading the header once the scan has noted where block 1
    // begins.
    bool ReturnToFirstBlock(LineReader& in) const;
    // Whether a line is a sequence line of a block; any other line ends the block.
    virtual bool IsBlockLine(std::string_view line) const = 0;
    // Whether a writer of the format may end a line with the row's count of residues (CLUSTAL
    // writers do); otherwise digits at a line's end are letters like any other.
    virtual bool MayEndLinesWithCounts() const { return true; }
    // The format's gap characters, rewritten as "-" while the letters are gathered.
    virtual GapRewrite Gaps() const { return {}; }

private:
    // Drops the letters found so far (not where block 1 begins).
    void ForgetLetters();
    bool EnsureLetters(LineReader& in, std::size_t count);
    // With a mapped file: finds where every row's letters lie instead of copying them.
    bool IndexLetters(LineReader& in, std::size_t count);

    std::string_view RowLetters(std::size_t row) const;
    // The part of a line of row without a group of digits at its end that counts the row's
    // residues (its letters other than gaps) up to there, as CLUSTAL writers put them; any
    // other group of digits is letters (digits are the states of STANDARD data).
    std::string_view WithoutCount(std::string_view part, std::size_t row);
    std::size_t RowLength(std::size_t row) const;

    bool fixed_ = true;
    bool haveLetters_ = false;
    // Where the scan found block 1 (kNoOffset before a scan).
    static constexpr std::uint64_t kNoOffset = UINT64_MAX;
    std::uint64_t firstBlockOffset_ = kNoOffset;
    // Letters per byte of the first block's lines and the bytes of those lines, from the
    // scan; they size the slots and the index.
    double letterShare_ = 1.0;
    std::size_t firstBlockBytes_ = 0;
    // With a mapped file, the letters stay in the file and each block is noted once. When
    // its lines all have the same length and hold their part at the same place (as programs
    // write them), that shared layout finds row r's part; otherwise the block has an entry
    // per row in partOffsets_ and partLengths_ (file offset and length; 0 and 0 where the
    // block lacks the row). lengths_ counts each row's letters.
    static constexpr std::size_t kNoEntries = SIZE_MAX;
    struct IndexedBlock {
        std::uint64_t start = 0;           // offset of the block's first line
        std::uint32_t lineBytes = 0;       // length of every line, with its line end
        std::uint32_t from = 0;            // where the part begins in each line
        std::uint32_t length = 0;          // and its length
        std::uint32_t rows = 0;            // lines taken (at most one per entry)
        std::size_t entries = kNoEntries;  // first of the block's per-row entries
    };
    bool indexed_ = false;
    std::vector<IndexedBlock> blocks_;
    std::vector<std::uint64_t> partOffsets_;
    std::vector<std::uint32_t> partLengths_;
    std::size_t longestPart_ = 0;
    // Every entry's letters, gathered in one pass: a fixed slot per entry in one large
    // block (few page faults, no copying while rows grow), a string for a row that outgrows it.
    struct FreeDeleter {
        void operator()(char* p) const;
    };
    std::unique_ptr<char, FreeDeleter> arena_;
    std::size_t stride_ = 0;
    std::vector<std::size_t> lengths_;
    std::vector<bool> overflowed_;
    std::vector<std::string> overflow_;
    // Per row while gathering: the gaps among its first gapsCounted_ letters.
    std::vector<std::size_t> rowGaps_;
    std::vector<std::size_t> gapsCounted_;
};

}  // namespace qv::reader
