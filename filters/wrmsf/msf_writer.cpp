// GCG/MSF layout: first line, MSF line with length, date and file check, one name line per
// sequence, "//", then blocks of 50 positions with gaps written as ".". The first line is
// GCG's "!!AA_MULTIPLE_ALIGNMENT 1.0" (NA for nucleotides), every row is padded with end gaps
// to the alignment's length and lines end in LF, as GCG, EMBOSS, Clustal Omega and Biopython
// read them; the older layout has the program line "Quiravo2", rows as long as they are, the
// name field followed by "oo" and CR LF line ends.
#include "msf_writer.h"

#include "export_names.h"
#include "export_report.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv::wrmsf {

namespace {

constexpr std::size_t kBlock = 50;
constexpr std::size_t kGroup = 10;
// Names are one word in a field of 15 characters, wider for a file whose identifiers are
// longer, up to the 30 characters most readers keep; the words of a name with blanks are
// joined with "_" where that fits.
constexpr exportframe::NameRule kNames = {15, 30, false, true};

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
    MsfBlocks(std::size_t nameField, std::string_view eol) : nameField_(nameField), eol_(eol) {}

    std::size_t LineLength(const exportframe::SeqText& s, std::size_t start) const override
    {
        const std::size_t k =
            start < s.letters.size() ? std::min(kBlock, s.letters.size() - start) : 0;
        return nameField_ + 1 + k + kBlock / kGroup + eol_.size();
    }

    char* WriteLine(char* q, const exportframe::SeqText& s, std::size_t start) const override
    {
        const std::size_t nameLen = std::min(s.name.size(), nameField_);
        std::memcpy(q, s.name.data(), nameLen);
        std::memset(q + nameLen, ' ', nameField_ - nameLen + 1);
        q += nameField_ + 1;
        char* letters = q;
        if (start + kBlock <= s.letters.size()) {
            // A full line, the usual case: copies of a fixed size the compiler writes inline.
            const char* src = s.letters.data() + start;
            for (std::size_t g = 0; g < kBlock / kGroup; ++g, src += kGroup, q += kGroup + 1) {
                std::memcpy(q, src, kGroup);
                q[kGroup] = ' ';
            }
        } else {
            q = PartLine(q, s, start);
        }
        // One pass over the groups (separators included) turns gaps into dots.
        for (char* p = letters; p < q; ++p)
            *p = *p == '-' ? '.' : *p;
        std::memcpy(q, eol_.data(), eol_.size());
        return q + eol_.size();
    }

    std::size_t TrailerLength(std::size_t) const override { return eol_.size(); }

    char* WriteTrailer(char* q, std::size_t) const override
    {
        std::memcpy(q, eol_.data(), eol_.size());
        return q + eol_.size();
    }

private:
    // The groups of a line that the sequence ends in or before.
    static char* PartLine(char* q, const exportframe::SeqText& s, std::size_t start)
    {
        for (std::size_t g = 0; g < kBlock / kGroup; ++g) {
            const std::size_t from = start + g * kGroup;
            if (from < s.letters.size()) {
                const std::size_t k = std::min(kGroup, s.letters.size() - from);
                std::memcpy(q, s.letters.data() + from, k);
                q += k;
            }
            *q++ = ' ';
        }
        return q;
    }

    std::size_t nameField_;
    std::string_view eol_;
};

// Whether every letter is a nucleotide (gaps aside), for GCG's NA first line and type N.
bool Nucleotides(std::span<const exportframe::SeqText> seqs)
{
    bool any = false;
    for (const auto& s : seqs)
        for (const char c : s.letters) {
            if (c == '-' || c == '.')
                continue;
            switch (c | 0x20) {
            case 'a':
            case 'c':
            case 'g':
            case 't':
            case 'u':
            case 'n': any = true; break;
            default: return false;
            }
        }
    return any;
}

// A letter as the check counts it: gaps as dots, lower case as upper case.
inline std::uint32_t CheckedLetter(std::uint32_t c)
{
    c = c == '-' ? '.' : c;
    return c - ((c - 'a' < 26u) ? 32u : 0u);
}

#if defined(__SSE2__)
// The weighted sum of the 57 letters at p (weights 1..57); 64 bytes at p must be readable.
// Letters are widened to 16 bits and multiplied by their weights in pairs (pmaddwd), which
// the baseline x86-64 has, unlike a 32-bit lane multiply.
std::uint32_t RunSum57(const unsigned char* p)
{
    alignas(16) static constexpr std::int16_t kWeights[64] = {
        1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
        23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44,
        45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 0,  0,  0,  0,  0,  0,  0};
    const __m128i zero = _mm_setzero_si128();
    __m128i acc = zero;
    for (int k = 0; k < 4; ++k) {
        __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        // '-' + 1 is '.'; a lower-case letter loses 32.
        x = _mm_sub_epi8(x, _mm_cmpeq_epi8(x, _mm_set1_epi8('-')));
        const __m128i fromA = _mm_sub_epi8(x, _mm_set1_epi8('a'));
        const __m128i lower = _mm_cmpeq_epi8(_mm_min_epu8(fromA, _mm_set1_epi8(25)), fromA);
        x = _mm_sub_epi8(x, _mm_and_si128(lower, _mm_set1_epi8(32)));
        const __m128i* w = reinterpret_cast<const __m128i*>(kWeights + 16 * k);
        acc = _mm_add_epi32(acc, _mm_madd_epi16(_mm_unpacklo_epi8(x, zero), _mm_load_si128(w)));
        acc = _mm_add_epi32(acc, _mm_madd_epi16(_mm_unpackhi_epi8(x, zero), _mm_load_si128(w + 1)));
    }
    acc = _mm_add_epi32(acc, _mm_shuffle_epi32(acc, _MM_SHUFFLE(1, 0, 3, 2)));
    acc = _mm_add_epi32(acc, _mm_shuffle_epi32(acc, _MM_SHUFFLE(2, 3, 0, 1)));
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(acc));
}
#endif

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

}  // namespace

int GcgCheck(std::string_view letters)
{
    // Weights run 1..57 and start again; the sum is reduced after every run.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(letters.data());
    std::size_t left = letters.size();
    std::uint32_t total = 0;
#if defined(__SSE2__)
    // A whole run with 64 readable bytes is summed sixteen letters at a time.
    for (; left >= 64; p += 57, left -= 57)
        total = (total + RunSum57(p)) % 10000;
#endif
    while (left > 0) {
        const std::size_t n = left < 57 ? left : 57;
        std::uint32_t sum = 0;
        for (std::size_t j = 0; j < n; ++j)
            sum += CheckedLetter(p[j]) * static_cast<std::uint32_t>(j + 1);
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
                  kDays[((t.tm_wday % 7) + 7) % 7], kMonths[((t.tm_mon % 12) + 12) % 12], t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec, t.tm_year + 1900);
    return std::string(buf).substr(0, 24);
}

void WriteMsf(exportframe::OutBuffer& out, std::span<const exportframe::SeqText> given)
{
    char line[160];
    const exportframe::SaveStyle& style = exportframe::CurrentStyle();
    const bool seed = style.seedLayout;
    const std::string_view eol = style.Eol();
    exportframe::ExportNames names;
    std::vector<exportframe::SeqText> seqs = exportframe::WithExportNames(given, kNames, names);

    std::size_t longest = 0;
    for (const auto& s : seqs)
        longest = std::max(longest, s.letters.size());
    // GCG's rows all have the alignment's length: shorter ones get end gaps.
    std::vector<std::string> padded;
    if (!seed) {
        std::size_t shorter = 0;
        for (const auto& s : seqs)
            shorter += s.letters.size() < longest;
        padded.reserve(shorter);
        for (auto& s : seqs)
            if (s.letters.size() < longest) {
                padded.emplace_back(s.letters);
                padded.back().resize(longest, '-');
                s.letters = padded.back();
            }
    }

    const bool nucleotides = !seed && Nucleotides(seqs);
    if (seed)
        out.Put("Quiravo2");
    else
        out.Put(nucleotides ? "!!NA_MULTIPLE_ALIGNMENT 1.0" : "!!AA_MULTIPLE_ALIGNMENT 1.0");
    out.Put(eol);
    out.Put(eol);

    std::vector<int> checks;
    checks.reserve(seqs.size());
    long fileCheck = 0;
    for (const auto& s : seqs) {
        checks.push_back(GcgCheck(s.letters));
        fileCheck = (fileCheck + checks.back()) % 10000;
    }
    const std::size_t length = seed ? (seqs.empty() ? 0 : seqs[0].letters.size()) : longest;
    const std::string date = MsfDate(LocalNow());
    std::snprintf(line, sizeof line, "   MSF: %4d  Type: %c %24.24s Check: %5ld  ..",
                  static_cast<int>(length), nucleotides ? 'N' : 'P', date.c_str(), fileCheck);
    out.Put(line);
    out.Put(eol);
    out.Put(eol);

    for (std::size_t i = 0; i < seqs.size(); ++i) {
        out.Put(" Name: ");
        PutName(out, seqs[i].name, names.width);
        // The weight is literal text so that no locale can change its decimal point.
        std::snprintf(line, sizeof line, "%s  Len: %4.4d  Check: %5d  Weight: 1.00",
                      seed ? " oo" : "", static_cast<int>(seqs[i].letters.size()), checks[i]);
        out.Put(line);
        out.Put(eol);
    }
    for (const std::string_view part : {eol, std::string_view("//"), eol, eol, eol})
        out.Put(part);

    // At least one block; more while some sequence reaches beyond the block written.
    MsfBlocks blocks(names.width, eol);
    const std::size_t count = longest == 0 ? 1 : (longest + kBlock - 1) / kBlock;
    exportframe::WriteBlocks(out, seqs, kBlock, count, blocks);
}

}  // namespace qv::wrmsf
