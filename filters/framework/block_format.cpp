// The block formats' scan and letter gathering. All entries' letters are located in one
// pass over the blocks the first time they are needed, so a whole import reads the file
// twice (scan and gathering) however many entries it has. A mapped file keeps the letters:
// the pass notes where each row's parts lie and a row is copied from them when asked for.
// Otherwise the pass gathers every row into a slot of one large block.
#include "block_format.h"

#include "kept_lines.h"
#include "large_block.h"
#include "prefetch.h"
#include "text_tools.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>

namespace qv::reader {
namespace {

constexpr std::size_t kNameField = 15;
// How far ahead of the line being indexed the file is asked for.
constexpr std::size_t kReadAhead = 2048;
constexpr std::size_t kLetterColumn = 16;

// Where the letters begin after the first word of a line, counted from the line's start.
std::size_t TokenLetterColumn(std::string_view line)
{
    std::size_t i = 0;
    while (i < line.size() && IsSpace(line[i]))
        ++i;
    while (i < line.size() && !IsSpace(line[i]))
        ++i;
    while (i < line.size() && IsSpace(line[i]))
        ++i;
    return i;
}

// Where a group of digits standing after the letters of a line, apart from them by blanks,
// begins in part (trimmed on the right); npos when part does not end so.
std::size_t TrailingDigitGroup(std::string_view part)
{
    if (part.empty() || part.back() < '0' || part.back() > '9')
        return std::string_view::npos;  // letters end the line, as nearly always
    std::size_t i = part.size();
    while (i > 0 && part[i - 1] >= '0' && part[i - 1] <= '9')
        --i;
    if (i == 0 || !IsSpace(part[i - 1]) || IsBlank(part.substr(0, i)))
        return std::string_view::npos;
    return i;
}

constexpr bool IsGapLetter(char c)
{
    return c == '-' || c == '.' || c == '~';
}

std::size_t CountGapLetters(std::string_view letters)
{
    return static_cast<std::size_t>(std::count_if(letters.begin(), letters.end(), IsGapLetter));
}

// The residues of text: its letters that are no gaps.
std::size_t CountResidues(std::string_view text)
{
    return CountLetters(text) - CountGapLetters(text);
}

// Whether the digits spell the number n.
bool DigitsAre(std::string_view digits, std::size_t n)
{
    std::size_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return ec == std::errc() && end == digits.data() + digits.size() && value == n;
}

}  // namespace

bool BlockFormat::ChooseFixedLayout(const std::vector<std::string_view>& firstBlock)
{
    bool fixedFits = !firstBlock.empty();
    bool sameColumn = true;
    std::size_t column = 0;
    for (std::size_t i = 0; i < firstBlock.size(); ++i) {
        const std::string_view l = WithoutLineEnd(firstBlock[i]);
        if (l.size() <= kLetterColumn || !IsSpace(l[kNameField]) || IsSpace(l[kLetterColumn]))
            fixedFits = false;
        const std::size_t c = TokenLetterColumn(l);
        if (i == 0)
            column = c;
        else if (c != column)
            sameColumn = false;
    }
    return fixedFits && !(sameColumn && column < kLetterColumn);
}

bool BlockFormat::FixedNamesHoldBlanks(const std::vector<std::string_view>& firstBlock)
{
    bool blank = false;
    for (const std::string_view line : firstBlock) {
        const std::string_view l = WithoutLineEnd(line);
        if (l.size() <= kLetterColumn || !IsSpace(l[kNameField]) || IsSpace(l[kLetterColumn]))
            return false;
        const std::string_view name = Trim(Cut(l, kNameField));
        blank = blank || std::any_of(name.begin(), name.end(), IsSpace);
    }
    return blank;
}

void BlockFormat::SplitLine(std::string_view line, bool fixed, std::string_view& name,
                            std::string_view& letters)
{
    const std::string_view l = WithoutLineEnd(line);
    if (fixed) {
        name = Trim(Cut(l, kNameField));
        // An empty part still lies in the line (at its end), so that offsets taken from it hold.
        letters = l.substr(std::min(l.size(), kLetterColumn));
    } else {
        const std::string_view t = TrimLeft(l);
        std::size_t i = 0;
        while (i < t.size() && !IsSpace(t[i]))
            ++i;
        name = t.substr(0, i);
        letters = t.substr(i);
    }
    letters = TrimRight(letters);
}

std::string_view BlockFormat::WithoutCount(std::string_view part, std::size_t row)
{
    const std::size_t group =
        MayEndLinesWithCounts() ? TrailingDigitGroup(part) : std::string_view::npos;
    if (group == std::string_view::npos)
        return part;
    // The row's gaps are counted once, up to where its letters have been looked at.
    const std::string_view letters = RowLetters(row);
    rowGaps_[row] += CountGapLetters(letters.substr(gapsCounted_[row]));
    gapsCounted_[row] = letters.size();
    const std::string_view before = part.substr(0, group);
    const std::size_t residues = letters.size() - rowGaps_[row] + CountResidues(before);
    return DigitsAre(part.substr(group), residues) ? TrimRight(before) : part;
}

ScanResult BlockFormat::Scan(LineReader& in, bool forDialog, ScanOutput& out)
{
    out = ScanOutput{};
    Reset();
    if (!in.Seek(0) || !PositionOnFirstBlock(in))
        return ScanResult::NotPositioned;
    const std::uint64_t firstOffset = in.LineOffset();
    KeptLines kept(in);
    std::vector<std::uint64_t> offsets;
    do {
        if (!IsBlockLine(in.Line()))
            break;
        kept.Add(in.Line());
        offsets.push_back(in.LineOffset());
    } while (in.ReadLine());
    const std::vector<std::string_view>& block = kept.Lines();
    fixed_ = FixedLayout(in, block);
    std::size_t lineBytes = 0, letterCount = 0;
    out.entries.reserve(block.size());
    for (std::size_t i = 0; i < block.size(); ++i) {
        std::string_view name, letters;
        SplitLine(block[i], fixed_, name, letters);
        lineBytes += block[i].size();
        letterCount += CountLetters(letters);
        if (name.empty())
            return ScanResult::NoName;
        EntryRef e;
        e.offset = offsets[i];
        e.name = std::string(name);
        if (forDialog)
            out.listNames.push_back(e.name);
        out.entries.push_back(std::move(e));
    }
    letterShare_ =
        lineBytes ? static_cast<double>(letterCount) / static_cast<double>(lineBytes) : 1.0;
    firstBlockBytes_ = lineBytes;
    firstBlockOffset_ = firstOffset;
    return ScanResult::Complete;
}

bool BlockFormat::ReturnToFirstBlock(LineReader& in) const
{
    if (firstBlockOffset_ == kNoOffset)
        return in.Seek(0) && PositionOnFirstBlock(in);
    return in.Seek(firstBlockOffset_) && in.ReadLine() && IsBlockLine(in.Line());
}

void BlockFormat::FreeDeleter::operator()(char* p) const
{
    std::free(p);
}

bool BlockFormat::EnsureLetters(LineReader& in, std::size_t count)
{
    if (haveLetters_)
        return true;
    // Lines ended by a lone CR are found by reading line by line.
    if (in.Mapped() && !in.Census().loneCr && IndexLetters(in, count))
        return true;
    ForgetLetters();
    if (!ReturnToFirstBlock(in))
        return false;
    // Each entry's slot holds its share of the letters in the rest of the file (the first
    // block's share of letters in its lines, with a margin), which its letters fill unless
    // the rows differ much in length. Every byte of the slots is fresh memory the kernel
    // must clear, so they are not made larger than that.
    const std::uint64_t rest = in.Size() > in.LineOffset() ? in.Size() - in.LineOffset() : 0;
    const double letters = static_cast<double>(rest) * std::min(1.0, letterShare_ * 17 / 16);
    stride_ = count ? static_cast<std::size_t>(letters / static_cast<double>(count)) + 64 : 0;
    const std::size_t bytes = ((count * stride_) / kHugePage + 1) * kHugePage;
    arena_.reset(AllocateLargeBlock(bytes));
    if (!arena_)
        stride_ = 0;
    lengths_.assign(count, 0);
    overflowed_.assign(count, false);
    overflow_.assign(count, std::string());
    rowGaps_.assign(count, 0);
    gapsCounted_.assign(count, 0);

    const GapRewrite gaps = Gaps();
    std::size_t row = 0;
    do {
        const std::string_view line = in.Line();
        if (!IsBlockLine(line)) {
            row = 0;
            continue;
        }
        if (row < count) {
            std::string_view name, part;
            SplitLine(line, fixed_, name, part);
            part = WithoutCount(part, row);
            std::size_t& len = lengths_[row];
            if (!overflowed_[row] && len + part.size() <= stride_) {
                char* dst = arena_.get() + row * stride_ + len;
                len += CopyLetters(part, dst, gaps);
            } else {
                std::string& big = overflow_[row];
                if (!overflowed_[row]) {
                    big.assign(arena_.get() + row * stride_, len);
                    overflowed_[row] = true;
                }
                AppendLetters(part, big, gaps);
            }
        }
        ++row;
    } while (in.ReadLine());
    haveLetters_ = true;
    return true;
}

// False when the file is not indexed (it could not be positioned, or the index would
// outgrow the file); the caller then gathers the letters.
bool BlockFormat::IndexLetters(LineReader& in, std::size_t count)
{
    ForgetLetters();
    if (!ReturnToFirstBlock(in))
        return false;
    const std::uint64_t rest = in.Size() > in.LineOffset() ? in.Size() - in.LineOffset() : 0;
    // A block of lines of one layout costs one note; any other block an entry per row. Many
    // blocks of few lines or of uneven lines (never seen in a real file, easily made) could
    // make the index far larger than the file, so such a file is gathered into slots instead.
    constexpr std::uint64_t kEntryBytes = sizeof(std::uint64_t) + sizeof(std::uint32_t);
    const std::uint64_t budget = rest + (std::uint64_t(1) << 20);
    std::uint64_t used = 0;
    const std::uint64_t blocks = firstBlockBytes_ ? rest / firstBlockBytes_ + 2 : 2;
    if (blocks <= budget / sizeof(IndexedBlock))
        blocks_.reserve(static_cast<std::size_t>(blocks));
    lengths_.assign(count, 0);
    // The lines are walked in the mapping itself: one pass per line finds its end and counts
    // its blanks, and a part's letters are its bytes less the blanks inside it.
    const std::string_view file = in.MappedBytes(0, static_cast<std::size_t>(in.Size()));
    std::size_t row = 0;
    bool inBlock = false;
    // A line of the same shape as its block's first (blanks and line feed in the same
    // places) splits the same way and holds as many letters, so it is compared with that
    // shape instead of being split; shapeLetters is then the first line's letter count.
    std::vector<std::uint32_t> shape;
    bool shaped = false;
    std::size_t shapeLetters = 0;
    for (std::size_t at = static_cast<std::size_t>(in.LineOffset()); at < file.size();) {
        if (shaped && row < count && blocks_.back().entries == kNoEntries &&
            blocks_.back().lineBytes <= file.size() - at) {
            IndexedBlock& b = blocks_.back();
            const std::string_view line = file.substr(at, b.lineBytes);
            // The lines ahead are asked for early: the walk is bound by reading the file.
            if (kReadAhead < file.size() - at)
                PrefetchRead(file.data() + at + kReadAhead);
            // A digit at the part's end may begin a count: such a line goes the long way.
            const char last = line[b.from + b.length - 1];
            if (HasLineShape(line, file.size() - at, shape.data()) && (last < '0' || last > '9') &&
                IsBlockLine(line)) {
                lengths_[row] += shapeLetters;
                b.rows = static_cast<std::uint32_t>(row + 1);
                at += b.lineBytes;
                ++row;
                continue;
            }
        }
        std::size_t spaces = 0;
        const std::size_t length = FirstLineLength(file.substr(at), spaces);
        if (length > LineReader::MaxLineBytes)
            break;  // where reading line by line would stop too
        const std::string_view line = file.substr(at, length);
        const std::size_t lineAt = at;
        at += length;
        if (!IsBlockLine(line)) {
            row = 0;
            inBlock = false;
            shaped = false;
            continue;
        }
        if (!inBlock) {
            inBlock = true;
            used += sizeof(IndexedBlock);
            if (used > budget)
                return false;
            IndexedBlock b;
            b.start = lineAt;
            blocks_.push_back(b);
        }
        if (row >= count) {
            ++row;
            continue;
        }
        IndexedBlock& b = blocks_.back();
        std::string_view name, part;
        SplitLine(line, fixed_, name, part);
        // Whether digits at a line's end are a count depends on the row's residues before
        // them, which the gathering counts.
        if (MayEndLinesWithCounts() && TrailingDigitGroup(part) != std::string_view::npos)
            return false;
        const std::size_t from = static_cast<std::size_t>(part.data() - line.data());
        if (row == 0) {
            shaped = false;
            b.lineBytes = static_cast<std::uint32_t>(length);
            b.from = static_cast<std::uint32_t>(from);
            b.length = static_cast<std::uint32_t>(part.size());
        } else if (b.entries == kNoEntries &&
                   (length != b.lineBytes || from != b.from || part.size() != b.length)) {
            // The first line out of step: the block's rows so far get entries of their own.
            used += count * kEntryBytes;
            if (used > budget)
                return false;
            b.entries = partOffsets_.size();
            partOffsets_.resize(b.entries + count, 0);
            partLengths_.resize(b.entries + count, 0);
            for (std::size_t r = 0; r < row; ++r) {
                partOffsets_[b.entries + r] = b.start + r * b.lineBytes + b.from;
                partLengths_[b.entries + r] = b.length;
            }
        }
        if (b.entries != kNoEntries) {
            partOffsets_[b.entries + row] = lineAt + from;
            partLengths_[b.entries + row] = static_cast<std::uint32_t>(part.size());
        }
        b.rows = static_cast<std::uint32_t>(row + 1);
        if (!part.empty()) {
            const std::size_t to = from + part.size();
            const std::size_t content = line.back() == '\n' ? length - 1 : length;
            // Blanks before and after the part: the name's side and the line's end.
            const std::size_t outside =
                (from - CountLetters(line.substr(0, from))) +
                (content - to - CountLetters(line.substr(to, content - to)));
            longestPart_ = std::max(longestPart_, part.size());
            const std::size_t letters = part.size() - (spaces - outside);
            lengths_[row] += letters;
            // The first line's shape serves the rest of the block when nothing was cut off
            // its letters' end.
            if (row == 0 && to == TrimRight(line.substr(0, content)).size()) {
                LineShape(line, file.size() - lineAt, shape);
                shaped = true;
                shapeLetters = letters;
            }
        }
        ++row;
    }
    indexed_ = true;
    haveLetters_ = true;
    return true;
}

std::size_t BlockFormat::RowLength(std::size_t row) const
{
    return indexed_ ? lengths_[row] : RowLetters(row).size();
}

std::string_view BlockFormat::RowLetters(std::size_t row) const
{
    if (overflowed_[row])
        return overflow_[row];
    return std::string_view(arena_.get() + row * stride_, lengths_[row]);
}

bool BlockFormat::Description(LineReader&, const std::vector<EntryRef>& entries, int index,
                              std::string& out)
{
    out = entries[index].name;
    return true;
}

bool BlockFormat::Letters(LineReader& in, const std::vector<EntryRef>& entries, int index,
                          std::string& out)
{
    if (!EnsureLetters(in, entries.size()))
        return false;
    const auto row = static_cast<std::size_t>(index);
    if (!indexed_) {
        out += RowLetters(row);
        return true;
    }
    // Each part is copied from where the file holds it; the copy may store up to a part's
    // length and 15 bytes past the letters it keeps, so that much room is added and cut off
    // again. The bytes after a part (its line's end at least) may be read while copying it.
    constexpr std::size_t kAhead = 15;
    const GapRewrite gaps = Gaps();
    const std::size_t old = out.size();
    out.resize(old + lengths_[row] + longestPart_ + kAhead);
    std::size_t j = old;
    for (const IndexedBlock& b : blocks_) {
        if (row >= b.rows)
            continue;
        const bool shared = b.entries == kNoEntries;
        const std::size_t length = shared ? b.length : partLengths_[b.entries + row];
        if (!length)
            continue;
        const std::uint64_t at = shared ? b.start + row * std::uint64_t(b.lineBytes) + b.from
                                        : partOffsets_[b.entries + row];
        std::string_view part = in.MappedBytes(at, length + kAhead);
        const std::size_t readable = part.size();
        part = part.empty() ? in.MappedBytes(at, length) : part.substr(0, length);
        if (part.empty() || part.size() + kAhead > out.size() - j)
            return false;  // the file is no longer the one indexed
        j += CopyLettersReadingOn(part, readable, out.data() + j, gaps);
    }
    out.resize(j);
    return true;
}

long BlockFormat::MaxLength(LineReader& in, const std::vector<EntryRef>& entries,
                            const std::vector<int>& chosen)
{
    if (!EnsureLetters(in, entries.size()))
        return 0;
    std::size_t longest = 0;
    for (int c : chosen)
        longest = std::max(longest, RowLength(static_cast<std::size_t>(c)));
    return static_cast<long>(longest);
}

void BlockFormat::Reset()
{
    ForgetLetters();
    firstBlockOffset_ = kNoOffset;
}

void BlockFormat::ForgetLetters()
{
    haveLetters_ = false;
    indexed_ = false;
    blocks_.clear();
    blocks_.shrink_to_fit();
    partOffsets_.clear();
    partOffsets_.shrink_to_fit();
    partLengths_.clear();
    partLengths_.shrink_to_fit();
    longestPart_ = 0;
    arena_.reset();
    stride_ = 0;
    lengths_.clear();
    overflowed_.clear();
    overflow_.clear();
    overflow_.shrink_to_fit();
    rowGaps_.clear();
    gapsCounted_.clear();
}

}  // namespace qv::reader
