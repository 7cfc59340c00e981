// Line index and line reads of the source view's file.
#include "source_file.h"

#include <algorithm>
#include <cstring>

namespace qv {
namespace {
constexpr std::size_t kChunk = 1 << 20;
}

void TrimTrailingSpace(std::string& s)
{
    while (!s.empty()) {
        const char c = s.back();
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f')
            s.pop_back();
        else
            break;
    }
}

bool SourceFile::Open(const std::string& path)
{
    file_.reset(std::fopen(path.c_str(), "rb"));
    fp_ = file_.get();
    starts_.clear();
    lineCount_ = 1;
    maxLineLen_ = 1;
    size_ = 0;
    if (!fp_)
        return false;
    auto fail = [this] {
        file_.reset();
        fp_ = nullptr;
        return false;
    };
    std::vector<char> buf(kChunk);
    // First pass: count the line feeds, so the index is allocated once at its final size.
    std::uint64_t breaks = 0;
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), fp_)) > 0) {
        breaks += std::uint64_t(std::count(buf.data(), buf.data() + n, '\n'));
        size_ += n;
    }
    if (std::ferror(fp_))
        return fail();
    // Offsets are 32-bit: four bytes per line.
    if (size_ > 0xFFFFFFFFull)
        return fail();
    starts_.assign(std::size_t(breaks) + 2, 0);
    // Second pass: the offset after every line feed starts the next line.
    std::rewind(fp_);
    std::size_t k = 1;
    std::uint64_t base = 0;
    while ((n = std::fread(buf.data(), 1, buf.size(), fp_)) > 0) {
        const char* p = buf.data();
        const char* end = p + n;
        while ((p = static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p))))) {
            ++p;
            if (k < starts_.size())
                starts_[k++] = std::uint32_t(base + std::uint64_t(p - buf.data()));
        }
        base += n;
    }
    if (std::ferror(fp_) || base != size_)
        return fail();
    starts_[std::size_t(breaks) + 1] = std::uint32_t(size_);
    lineCount_ = std::int64_t(breaks) + 1;
    std::uint32_t longest = 0;
    for (std::size_t i = 0; i + 1 < starts_.size(); ++i)
        longest = std::max(longest, starts_[i + 1] - starts_[i]);
    maxLineLen_ = int(std::clamp<std::uint32_t>(longest, 1, 0x7FFFFFFF));
    return true;
}

std::uint64_t SourceFile::LineStart(std::int64_t k) const
{
    if (starts_.empty())
        return 0;
    k = std::clamp<std::int64_t>(k, 0, std::int64_t(starts_.size()) - 1);
    return starts_[std::size_t(k)];
}

std::string SourceFile::ReadLine(std::int64_t line, std::int64_t col, int maxChars)
{
    std::string out;
    if (!fp_ || line < 0 || line >= lineCount_ || maxChars <= 0 || col < 0)
        return out;
    const std::uint64_t from = LineStart(line) + std::uint64_t(col);
    const std::uint64_t next = LineStart(line + 1);
    if (from >= next)
        return out;
    const std::size_t want =
        std::size_t(std::min<std::uint64_t>(next - from, std::uint64_t(maxChars)));
    out.resize(want);
    if (fseeko(fp_, off_t(from), SEEK_SET) != 0)
        return {};
    out.resize(std::fread(out.data(), 1, want, fp_));
    // A line ends at its line feed even when the index and the file disagree.
    if (auto lf = out.find('\n'); lf != std::string::npos)
        out.resize(lf + 1);
    TrimTrailingSpace(out);
    return out;
}

void SourceFile::Rewind()
{
    printPos_ = 0;
}

bool SourceFile::NextPrintedLine(int maxChars, std::string& out)
{
    out.clear();
    if (!fp_ || maxChars < 1)
        return false;
    // Lines are read for the screen between printed lines: printing keeps its own place.
    if (fseeko(fp_, off_t(printPos_), SEEK_SET) != 0)
        return false;
    struct KeepPlace {
        SourceFile& f;
        ~KeepPlace()
        {
            const off_t at = ftello(f.fp_);
            if (at >= 0)
                f.printPos_ = std::uint64_t(at);
        }
    } keep{*this};
    int c = std::getc(fp_);
    if (c == EOF)
        return false;
    while (c != EOF) {
        out.push_back(char(c));
        if (c == '\n')
            break;
        if (int(out.size()) >= maxChars) {
            // A line that fills the printed line exactly ends here, not in an empty line.
            int d = std::getc(fp_);
            if (d == '\r') {
                // CR LF ends the line too; a lone CR is blank space and is dropped.
                const int e = std::getc(fp_);
                if (e != '\n' && e != EOF)
                    std::ungetc(e, fp_);
            } else if (d != '\n' && d != EOF) {
                std::ungetc(d, fp_);
            }
            break;
        }
        c = std::getc(fp_);
    }
    TrimTrailingSpace(out);
    return true;
}

}  // namespace qv
