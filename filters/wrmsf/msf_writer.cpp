// GCG/MSF layout: program line, MSF line with length, date and file check, one name line per
// sequence, "//", then blocks of 50 positions with gaps written as "."; CR LF line ends.
#include "msf_writer.h"

#include "export_names.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace qv::wrmsf {

namespace {

constexpr std::size_t kBlock = 50;
constexpr std::size_t kGroup = 10;
// Names are one word in a field of 15 characters, wider for a file whose identifiers are
// longer, up to the 30 characters most readers keep.
constexpr exportframe::NameRule kNames = {15, 30, false};

// The name padded to the name field.
void PutName(exportframe::OutBuffer& out, std::string_view name, std::size_t field)
{
    out.Put(name);
    out.Fill(' ', field - name.size());
}

// Block lines: the name field, one space, five groups of up to ten letters each followed by a
// space, gaps written as ".".
class MsfBlocks : public exportframe::BlockFormat {
public:
    explicit MsfBlocks(std::size_t nameField) : nameField_(nameField) {}

    std::size_t LineLength(const exportframe::SeqText& s, std::size_t start) const override
    {
        const std::size_t k = start < s.letters.size() ? std::min(kBlock, s.letters.size() - start) : 0;
        return nameField_ + 1 + k + kBlock / kGroup + 2;
    }

    char* WriteLine(char* q, const exportframe::SeqText& s, std::size_t start) const override
    {
        const std::size_t nameLen = std::min(s.name.size(), nameField_);
        std::memcpy(q, s.name.data(), nameLen);
        std::memset(q + nameLen, ' ', nameField_ - nameLen + 1);
        q += nameField_ + 1;
        char* letters = q;
        for (std::size_t g = 0; g < kBlock / kGroup; ++g) {
            const std::size_t from = start + g * kGroup;
            if (from < s.letters.size()) {
                const std::size_t k = std::min(kGroup, s.letters.size() - from);
                std::memcpy(q, s.letters.data() + from, k);
                q += k;
            }
            *q++ = ' ';
        }
        // One pass over the groups (separators included) turns gaps into dots.
        for (char* p = letters; p < q; ++p)
            *p = *p == '-' ? '.' : *p;
        *q++ = '\r';
        *q++ = '\n';
        return q;
    }

    std::size_t TrailerLength(std::size_t) const override { return 2; }

    char* WriteTrailer(char* q, std::size_t) const override
    {
        *q++ = '\r';
        *q++ = '\n';
        return q;
    }

private:
    std::size_t nameField_;
};

std::tm LocalNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return local;
}

} // namespace

int GcgCheck(std::string_view letters)
{
    // Weights run 1..57 and start again; each run of 57 is a fixed loop the compiler can
    // vectorise, with the sum reduced after every run.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(letters.data());
    std::size_t left = letters.size();
    std::uint32_t total = 0;
    while (left > 0) {
        const std::size_t n = left < 57 ? left : 57;
        std::uint32_t sum = 0;
        for (std::size_t j = 0; j < n; ++j) {
            std::uint32_t c = p[j];
            c = c == '-' ? '.' : c;
            c -= (c - 'a' < 26u) ? 32u : 0u;
            sum += c * static_cast<std::uint32_t>(j + 1);
        }
        total = (total + sum) % 10000;
        p += n;
        left -= n;
    }
    return static_cast<int>(total);
}

std::string MsfDate(const std::tm& t)
{
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s %s %02d %02d:%02d:%02d %04d",
                  kDays[((t.tm_wday % 7) + 7) % 7], kMonths[((t.tm_mon % 12) + 12) % 12],
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, t.tm_year + 1900);
    return std::string(buf).substr(0, 24);
}

void WriteMsf(exportframe::OutBuffer& out, std::span<const exportframe::SeqText> given)
{
    char line[160];
    out.Put("Quiravo2\r\n\r\n");
    exportframe::ExportNames names;
    const std::vector<exportframe::SeqText> seqs = exportframe::WithExportNames(given, kNames, names);

    std::vector<int> checks;
    checks.reserve(seqs.size());
    long fileCheck = 0;
    std::size_t longest = 0;
    for (const auto& s : seqs) {
        checks.push_back(GcgCheck(s.letters));
        fileCheck = (fileCheck + checks.back()) % 10000;
        longest = std::max(longest, s.letters.size());
    }
    const int firstLength = seqs.empty() ? 0 : static_cast<int>(seqs[0].letters.size());
    const std::string date = MsfDate(LocalNow());
    std::snprintf(line, sizeof line, "   MSF: %4d  Type: P %24.24s Check: %5ld  ..\r\n\r\n",
                  firstLength, date.c_str(), fileCheck);
    out.Put(line);

    for (std::size_t i = 0; i < seqs.size(); ++i) {
        out.Put(" Name: ");
        PutName(out, seqs[i].name, names.width);
        // The weight is literal text so that no locale can change its decimal point.
        std::snprintf(line, sizeof line, " oo  Len: %4.4d  Check: %5d  Weight: 1.00\r\n",
                      static_cast<int>(seqs[i].letters.size()), checks[i]);
        out.Put(line);
    }
    out.Put("\r\n//\r\n\r\n\r\n");

    // At least one block; more while some sequence reaches beyond the block written.
    MsfBlocks blocks(names.width);
    const std::size_t count = longest == 0 ? 1 : (longest + kBlock - 1) / kBlock;
    exportframe::WriteBlocks(out, seqs, kBlock, count, blocks);
}

} // namespace qv::wrmsf
