// Shared hooks of the formats read whole in one pass (Stockholm, PHYLIP, NEXUS): rows are
// matched by name or by count rather than by line position, so the format parses the file
// once into rows and the list, the descriptions and the letters are served from them.
#pragma once

#include "reader_format.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qv::reader {

// Memory for the rows' letters. Interleaved rows grow side by side over the whole file, so
// their blocks come from large regions marked for transparent huge pages (few page faults and
// TLB misses where 4 KB pages would cost one for almost every line), handed out in order and
// released together with the rows. One arena per filter library, as one file is read at a time.
class LetterArena {
public:
    static void* Allocate(std::size_t bytes);
    // Frees every region; no letters may be alive.
    static void Release();
};

template <typename T> struct ArenaAllocator {
    using value_type = T;
    ArenaAllocator() = default;
    template <typename U> ArenaAllocator(const ArenaAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(LetterArena::Allocate(n * sizeof(T))); }
    void deallocate(T*, std::size_t) {}  // released with the arena
    bool operator==(const ArenaAllocator&) const { return true; }
};

using RowLetters = std::basic_string<char, std::char_traits<char>, ArenaAllocator<char>>;

// Appends every character of text that is not whitespace; returns how many were added.
std::size_t AppendLetters(std::string_view text, RowLetters& out);

// Splits a line into its first word (leading blanks skipped) and the rest after it.
void SplitFirstWord(std::string_view line, std::string_view& word, std::string_view& rest);

// One sequence of a parsed file.
struct ParsedRow {
    std::string name;              // handed to the host; an empty name stops the scan
    std::string listName;          // shown in the sequence list; empty: the name
    std::string description;       // shown for the focused entry; empty: the list text
    RowLetters letters;            // gaps already written as "-"
    std::string annotations = {};  // the row's annotation lines in the filters' channel text
};

// Finds rows by name among the rows of one alignment, adding a row for a new name. Later
// blocks usually list the rows in the order of the first one, so the row after the last one
// found is tried before the index.
class RowsByName {
public:
    explicit RowsByName(std::vector<ParsedRow>& rows) : rows_(rows), first_(rows.size()) {}

    ParsedRow& Find(std::string_view name);
    // Gives every row of the alignment room for this many letters.
    void ReserveEach(std::size_t letters);
    // Rows added from here on belong to the next alignment.
    void StartAlignment();
    std::size_t First() const { return first_; }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const
        {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::vector<ParsedRow>& rows_;
    std::size_t first_;
    std::size_t expected_ = first_;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> index_;
};

class ParsedFormat : public ReaderFormat {
public:
    ScanResult Scan(LineReader& in, bool forDialog, ScanOutput& out) override;
    bool Description(LineReader& in, const std::vector<EntryRef>& entries, int index,
                     std::string& out) override;
    bool Letters(LineReader& in, const std::vector<EntryRef>& entries, int index,
                 std::string& out) override;
    long MaxLength(LineReader& in, const std::vector<EntryRef>& entries,
                   const std::vector<int>& chosen) override;
    void EntryAnnotations(int index, std::string& out) const override;
    void Reset() override;

protected:
    // Reads the file from its first line (the reader stands at the start) into rows, in the
    // order they are listed; false when no alignment can be found (no message).
    virtual bool Parse(LineReader& in, std::vector<ParsedRow>& rows) = 0;

private:
    std::vector<ParsedRow> rows_;
};

}  // namespace qv::reader
