// The scan and the queries of the formats parsed whole: one pass over the file fills the
// rows, which every later query reads without touching the file again.
#include "parsed_format.h"

#include "large_block.h"

#include "text_tools.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace qv::reader {
namespace {

// Keeps the rows a format's Parse produces and answers the later queries from them by index: entry
// i of a scan is row i. Scan first calls Reset, which empties the rows and then the letter arena,
// so nothing taken from an earlier scan's letters may be used afterwards. RowsByName gathers rows
// whose letters arrive in several pieces under the same name, and AppendLetters adds a piece to a
// row without its blanks. The arena is one shared state that only grows until it is released as a
// whole.
constexpr std::size_t kFirstRegion = std::size_t(64) << 10;  // small files need no huge pages
constexpr std::size_t kLargestRegion = std::size_t(256) << 20;
constexpr std::size_t kMaxRegions = 256;

// Plain data with constant initialisation, so it is usable from any static destructor.
struct ArenaState {
    char* regions[kMaxRegions];
    std::size_t count;
    char* next;
    std::size_t left;
    std::size_t nextSize;
};
ArenaState gArena = {{}, 0, nullptr, 0, kFirstRegion};

}  // namespace

void* LetterArena::Allocate(std::size_t bytes)
{
    ArenaState& a = gArena;
    // Rounding up to 16 keeps each block aligned for the next: a request for 100 bytes takes 112.
    bytes = (bytes + 15) & ~std::size_t(15);
    // What is left of the current region is given up when a request does not fit; a request above
    // the planned size gets a region large enough for itself.
    if (bytes > a.left) {
        if (a.count == kMaxRegions)
            throw std::bad_alloc();
        const std::size_t want = std::max(a.nextSize, bytes);
        const std::size_t align = want >= kHugePage ? kHugePage : 64;
        // aligned_alloc wants a size that is a multiple of the alignment.
        const std::size_t size = (want + align - 1) / align * align;
        char* region = align == kHugePage ? AllocateLargeBlock(size)
                                          : static_cast<char*>(std::aligned_alloc(align, size));
        if (!region)
            throw std::bad_alloc();
        a.regions[a.count++] = region;
        a.next = region;
        a.left = size;
        a.nextSize = std::min(a.nextSize * 2, kLargestRegion);
    }
    void* p = a.next;
    a.next += bytes;
    a.left -= bytes;
    return p;
}

// Ends every block handed out so far, whoever asked for it, and starts again with small regions.
void LetterArena::Release()
{
    ArenaState& a = gArena;
    for (std::size_t i = 0; i < a.count; ++i)
        std::free(a.regions[i]);
    a = ArenaState{{}, 0, nullptr, 0, kFirstRegion};
}

std::size_t AppendLetters(std::string_view text, RowLetters& out)
{
    const std::size_t old = out.size();
    // With room for 10 more letters, a text of 12 characters holding 2 blanks takes the slower
    // path below and fits.
    if (text.size() > out.capacity() - old) {
        // The letters may still fit the room reserved for the row once blanks are left out;
        // the row then keeps its block instead of growing to twice its size.
        const std::size_t n = CountLetters(text);
        if (n <= out.capacity() - old) {
            for (char c : text)
                if (!IsSpace(c))
                    out.push_back(c);
            return n;
        }
    }
    // Grows by the text's full size as an upper bound, then cuts back to the letters really
    // copied.
    out.resize(old + text.size());
    const std::size_t n = CopyLetters(text, out.data() + old);
    out.resize(old + n);
    return n;
}

ScanResult ParsedFormat::Scan(LineReader& in, bool forDialog, ScanOutput& out)
{
    out = ScanOutput{};
    Reset();
    // An overlong line looks like the end of the file to Parse, so LineTooLong is asked even after
    // it succeeds.
    if (!in.Seek(0) || !Parse(in, rows_) || in.LineTooLong())
        return ScanResult::NotPositioned;
    for (const ParsedRow& row : rows_) {
        if (row.name.empty())
            return ScanResult::NoName;
        // The offset is 0 because no query here seeks by it.
        out.entries.push_back({0, row.name});
        if (forDialog)
            out.listNames.push_back(row.listName.empty() ? row.name : row.listName);
    }
    return ScanResult::Complete;
}

bool ParsedFormat::Description(LineReader&, const std::vector<EntryRef>& entries, int index,
                               std::string& out)
{
    if (index < 0 || static_cast<std::size_t>(index) >= rows_.size())
        return false;
    const ParsedRow& row = rows_[index];
    out = !row.description.empty() ? row.description
          : !row.listName.empty()  ? row.listName
                                   : row.name;
    return true;
}

bool ParsedFormat::Letters(LineReader&, const std::vector<EntryRef>&, int index, std::string& out)
{
    if (index < 0 || static_cast<std::size_t>(index) >= rows_.size())
        return false;
    // Appends to out, whereas Description and EntryAnnotations replace it.
    out.append(rows_[index].letters.data(), rows_[index].letters.size());
    return true;
}

long ParsedFormat::MaxLength(LineReader&, const std::vector<EntryRef>&,
                             const std::vector<int>& chosen)
{
    std::size_t longest = 0;
    for (int c : chosen)
        if (c >= 0 && static_cast<std::size_t>(c) < rows_.size())
            longest = std::max(longest, rows_[c].letters.size());
    return static_cast<long>(longest);
}

void ParsedFormat::EntryAnnotations(int index, std::string& out) const
{
    out.clear();
    if (index >= 0 && static_cast<std::size_t>(index) < rows_.size())
        out = rows_[index].annotations;
}

// The rest keeps its leading blanks: "  s1 ACG" gives "s1" and " ACG".
void SplitFirstWord(std::string_view line, std::string_view& word, std::string_view& rest)
{
    const std::string_view t = TrimLeft(line);
    std::size_t i = 0;
    while (i < t.size() && !IsSpace(t[i]))
        ++i;
    word = t.substr(0, i);
    rest = t.substr(i);
}

ParsedRow& RowsByName::Find(std::string_view name)
{
    // Names repeated in the same order skip the index lookup: with rows A, B, C, finding A again
    // sets the guess to B. The returned reference may not outlive a later call that adds a row.
    if (expected_ < rows_.size() && rows_[expected_].name == name)
        return rows_[expected_++];
    std::size_t r;
    const auto it = index_.find(name);
    if (it != index_.end()) {
        r = it->second;
    } else {
        r = rows_.size();
        rows_.push_back(ParsedRow{std::string(name), {}, {}, {}, {}});
        index_.emplace(std::string(name), r);
    }
    expected_ = r + 1;
    return rows_[r];
}

void RowsByName::ReserveEach(std::size_t letters)
{
    for (std::size_t r = first_; r < rows_.size(); ++r)
        rows_[r].letters.reserve(letters);
}

void RowsByName::StartAlignment()
{
    // Names seen before are forgotten, so the same name in the next alignment gets a new row.
    first_ = expected_ = rows_.size();
    index_.clear();
}

void ParsedFormat::Reset()
{
    // The rows go before the arena, so none is left holding freed letters.
    rows_.clear();
    rows_.shrink_to_fit();
    LetterArena::Release();
}

}  // namespace qv::reader
