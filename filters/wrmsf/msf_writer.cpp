// GCG/MSF layout: program line, MSF line with length, date and file check, one name line per
// sequence, "//", then blocks of 50 positions with gaps written as "."; CR LF line ends.
#include "msf_writer.h"

#include <algorithm>
#include <cstdio>

namespace qv::wrmsf {

namespace {

constexpr std::size_t kBlock = 50;
constexpr std::size_t kGroup = 10;
constexpr std::size_t kNameField = 15;

unsigned char Upper(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; }

// The name cut or padded to the 15-character field.
void PutName(exportframe::OutBuffer& out, std::string_view name)
{
    const std::string_view cut = name.substr(0, std::min(name.size(), kNameField));
    out.Put(cut);
    out.Fill(' ', kNameField - cut.size());
}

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
    unsigned long sum = 0;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(letters[i]);
        c = (c == '-') ? '.' : Upper(c);
        sum += static_cast<unsigned long>(c) * (i % 57 + 1);
        if (sum >= 1000000000ul)
            sum %= 10000;
    }
    return static_cast<int>(sum % 10000);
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

void WriteMsf(exportframe::OutBuffer& out, std::span<const exportframe::SeqText> seqs)
{
    char line[160];
    out.Put("Quiravo2\r\n\r\n");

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
        PutName(out, seqs[i].name);
        // The weight is literal text so that no locale can change its decimal point.
        std::snprintf(line, sizeof line, " oo  Len: %4.4d  Check: %5d  Weight: 1.00\r\n",
                      static_cast<int>(seqs[i].letters.size()), checks[i]);
        out.Put(line);
    }
    out.Put("\r\n//\r\n\r\n\r\n");

    // At least one block; more while some sequence reaches beyond the block written.
    for (std::size_t start = 0;; start += kBlock) {
        for (const auto& s : seqs) {
            PutName(out, s.name);
            char* p = out.Reserve(1 + kBlock + kBlock / kGroup + 2);
            char* q = p;
            *q++ = ' ';
            for (std::size_t g = 0; g < kBlock / kGroup; ++g) {
                const std::size_t from = start + g * kGroup;
                if (from < s.letters.size()) {
                    const std::size_t k = std::min(kGroup, s.letters.size() - from);
                    const char* src = s.letters.data() + from;
                    for (std::size_t j = 0; j < k; ++j)
                        q[j] = src[j] == '-' ? '.' : src[j];
                    q += k;
                }
                *q++ = ' ';
            }
            *q++ = '\r';
            *q++ = '\n';
            out.Commit(static_cast<std::size_t>(q - p));
        }
        out.Put("\r\n");
        if (longest <= start + kBlock)
            break;
    }
}

} // namespace qv::wrmsf
