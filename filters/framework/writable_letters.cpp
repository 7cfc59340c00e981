// Blanks and control characters in a row's letters become gaps before a writer formats them.
#include "writable_letters.h"

#include "export_report.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv::exportframe {

namespace {

constexpr bool Unwritable(unsigned char c)
{
    return c <= ' ' || c == 0x7f;
}

}  // namespace

bool HasUnwritableLetters(std::string_view letters)
{
    // Every save passes over all letters once more here, so sixteen are tested at a time.
    const auto* p = reinterpret_cast<const unsigned char*>(letters.data());
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i blank = _mm_set1_epi8(' '), del = _mm_set1_epi8(0x7f);
    __m128i bad = _mm_setzero_si128();
    for (; i + 16 <= letters.size(); i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        bad = _mm_or_si128(bad, _mm_cmpeq_epi8(_mm_min_epu8(x, blank), x));
        bad = _mm_or_si128(bad, _mm_cmpeq_epi8(x, del));
    }
    if (_mm_movemask_epi8(bad) != 0)
        return true;
#endif
    for (; i < letters.size(); ++i)
        if (Unwritable(p[i]))
            return true;
    return false;
}

std::string WritableLetters(std::string_view letters, std::string_view name)
{
    std::string out(letters);
    SaveReport& report = CurrentReport();
    for (char& c : out)
        if (Unwritable(static_cast<unsigned char>(c))) {
            c = '-';
            report.Note(kBlankLettersNote, name, {});
        }
    return out;
}

std::vector<SeqText> WithWritableLetters(std::vector<SeqText> seqs, std::deque<std::string>& kept)
{
    for (SeqText& s : seqs)
        if (HasUnwritableLetters(s.letters)) {
            kept.push_back(WritableLetters(s.letters, s.name));
            s.letters = kept.back();
        }
    return seqs;
}

}  // namespace qv::exportframe
