// The built-in residue colour schemes, their column rules, and the user's RGB schemes.
#include "residue_schemes.h"

#include "blosum62_table.h"
#include "column_stats.h"
#include "settings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <set>

namespace qv {
namespace {

// Maps both cases of a letter to the same slot 0..25, so 'c' and 'C' give 2. Gaps, digits and
// other characters give -1, which must be tested before the result is used as an array index.
int Index(char c)
{
    if (c >= 'a' && c <= 'z')
        return c - 'a';
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    return -1;
}

// Both sides of a name comparison go through this, which is how scheme names and settings keys
// match regardless of case.
std::string Lower(std::string_view s)
{
    std::string out(s);
    // The cast to unsigned char is needed because std::tolower is undefined for the negative
    // values a plain char may hold.
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Each narrowing cast keeps the low eight bits of the shifted value: 0x80a0f0 becomes 128, 160,
// 240.
constexpr Rgb Hex(unsigned v)
{
    return Rgb{std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
}

struct Group {
    const char* letters;
    unsigned colour;  // 0xrrggbb
};

// Builds a ByLetter scheme. A letter in no group keeps coloured false, and its cell stays plain.
// If a letter stands in two groups, the later one wins.
ResidueScheme ByGroups(const char* name, std::initializer_list<Group> groups)
{
    ResidueScheme s;
    s.name = name;
    for (const Group& g : groups)
        for (const char* p = g.letters; *p; ++p) {
            // The table may hold letters only: Index gives -1 for anything else, and the cast
            // would turn that into an index far outside the array.
            s.colour[size_t(Index(*p))] = Hex(g.colour);
            s.coloured[size_t(Index(*p))] = true;
        }
    return s;
}

// A property scale of the twenty amino acids (values in the order of kScaleOrder) as a
// gradient: f runs from 0 at the lowest value to 1 at the highest and each channel is f, 1-f,
// 0 or 1 as the pattern says ('f', 'r' for 1-f, '0', '1'); channels are truncated to 0..255.
constexpr const char* kScaleOrder = "ARNDCQEGHILKMFPSTWYV";
// The scale needs at least two different values, because its range is the divisor. Example with
// kKyteDoolittle and "f0r": A has 1.8 in a range of -4.5 to 4.5, so f is 0.7 and the colour is
// 178, 0, 76. The highest value, I, becomes pure red and the lowest, R, pure blue.
ResidueScheme ByScale(const char* name, const double (&values)[20], const char* pattern)
{
    ResidueScheme s;
    s.name = name;
    const double lo = *std::min_element(values, values + 20);
    const double hi = *std::max_element(values, values + 20);
    for (int i = 0; i < 20; ++i) {
        const double f = (values[i] - lo) / (hi - lo);
        std::uint8_t ch[3];
        for (int k = 0; k < 3; ++k) {
            const double v = pattern[k] == 'f' ? f : pattern[k] == 'r' ? 1 - f : pattern[k] - '0';
            ch[k] = std::uint8_t(std::clamp(int(v * 255), 0, 255));
        }
        const int at = Index(kScaleOrder[i]);
        s.colour[size_t(at)] = Rgb{ch[0], ch[1], ch[2]};
        s.coloured[size_t(at)] = true;
    }
    return s;
}

// Kyte and Doolittle (1982) hydropathy; Chou and Fasman propensities for helix, strand and
// turn; the buried index of Janin. In kScaleOrder.
constexpr double kKyteDoolittle[20] = {1.8, -4.5, -3.5, -3.5, 2.5,  -3.5, -3.5, -0.4, -3.2, 4.5,
                                       3.8, -3.9, 1.9,  2.8,  -1.6, -0.8, -0.7, -0.9, -1.3, 4.2};
constexpr double kHelix[20] = {1.42, 0.98, 0.67, 1.01, 0.70, 1.11, 1.51, 0.57, 1.00, 1.08,
                               1.21, 1.16, 1.45, 1.13, 0.57, 0.77, 0.83, 1.08, 0.69, 1.06};
constexpr double kStrand[20] = {0.83, 0.93, 0.89, 0.54, 1.19, 1.10, 0.37, 0.75, 0.87, 1.60,
                                1.30, 0.74, 1.05, 1.38, 0.55, 0.75, 1.19, 1.37, 1.47, 1.70};
constexpr double kTurn[20] = {0.66, 0.95, 1.56, 1.46, 1.19, 0.98, 0.74, 1.56, 0.95, 0.47,
                              0.59, 1.01, 0.60, 0.60, 1.52, 1.43, 0.96, 0.96, 1.14, 0.50};
constexpr double kBuried[20] = {1.7, 0.1,  0.4, 0.4, 4.6, 0.3, 0.3, 1.8, 0.8, 3.1,
                                2.4, 0.05, 1.9, 2.2, 0.6, 0.8, 0.7, 1.6, 0.5, 2.9};

// Leaves the per-letter colours unset, since SchemeBackground reads them for ByLetter only.
ResidueScheme ColumnScheme(const char* name, SchemeKind kind)
{
    ResidueScheme s;
    s.name = name;
    s.kind = kind;
    return s;
}

// The names double as lookup keys: FindResidueScheme compares against them, so changing one means
// a stored or typed old name is no longer found.
std::vector<ResidueScheme> MakeBuiltIns()
{
    return {
        ColumnScheme("Clustal X", SchemeKind::ClustalX),
        ByGroups("Zappo", {{"ILVAM", 0xffafaf},
                           {"FWY", 0xffc800},
                           {"KRH", 0x6464ff},
                           {"DE", 0xff0000},
                           {"STNQ", 0x00ff00},
                           {"PG", 0xff00ff},
                           {"C", 0xffff00}}),
        ByGroups("Taylor", {{"A", 0xccff00}, {"R", 0x0000ff}, {"N", 0xcc00ff}, {"D", 0xff0000},
                            {"C", 0xffff00}, {"Q", 0xff00cc}, {"E", 0xff0066}, {"G", 0xff9900},
                            {"H", 0x0066ff}, {"I", 0x66ff00}, {"L", 0x33ff00}, {"K", 0x6600ff},
                            {"M", 0x00ff00}, {"F", 0x00ff66}, {"P", 0xffcc00}, {"S", 0xff3300},
                            {"T", 0xff6600}, {"W", 0x00ccff}, {"Y", 0x00ffcc}, {"V", 0x99ff00}}),
        ByScale("Hydrophobicity (Kyte-Doolittle)", kKyteDoolittle, "f0r"),
        ByScale("Helix propensity", kHelix, "frf"),
        ByScale("Strand propensity", kStrand, "ffr"),
        ByScale("Turn propensity", kTurn, "frr"),
        ByScale("Buried index", kBuried, "0rf"),
        ColumnScheme("Percent identity", SchemeKind::PercentIdentity),
        ColumnScheme("BLOSUM62", SchemeKind::Blosum62),
        ByGroups("Nucleotide",
                 {{"A", 0x64f73f}, {"C", 0xffb340}, {"G", 0xeb413c}, {"TU", 0x3c88ee}}),
        ByGroups("Purine/Pyrimidine", {{"AGR", 0xff83fa}, {"CTUY", 0x40e0d0}}),
    };
}

// The one list behind UserSchemes and FindResidueScheme. LoadUserSchemes empties and refills it,
// which invalidates pointers and references to its elements.
std::vector<ResidueScheme>& UserList()
{
    static std::vector<ResidueScheme> list;
    return list;
}
// Lower-case names of the [EditColouring] entries that have a value. LoadUserSchemes fills the
// set; it and FindResidueScheme look names up in lower case.
std::set<std::string>& DigitNames()
{
    static std::set<std::string> names;
    return names;
}

// --- Clustal X ---
// The consensus symbols of Clustal X's protein colour parameters: a symbol passes in a
// column when at least the threshold percentage of all rows hold one of its residues.
struct ConsensusSymbol {
    char symbol;
    int percent;
    // The counts of all these residues are added up before the comparison, so a column with 3 E
    // and 2 D in 10 rows passes '-' at 50 percent.
    const char* residues;
};
constexpr ConsensusSymbol kSymbols[] = {
    {'%', 60, "WLVIMAFCHP"}, {'#', 80, "WLVIMAFCHP"}, {'-', 50, "ED"},
    {'+', 60, "KR"},         {'g', 50, "G"},          {'n', 50, "N"},
    {'q', 50, "QE"},         {'p', 50, "P"},          {'t', 50, "TS"},
};
// Also the offset of the single-letter bits: with nine symbols in bits 0 to 8, 'A' takes bit 9 and
// 'Z' bit 34. New symbols must keep the total within 64 bits.
constexpr int kSymbolCount = int(sizeof kSymbols / sizeof kSymbols[0]);
constexpr int kSingleThreshold = 85;  // an upper-case letter: that one residue alone

// Gives a consensus symbol its bit, in the same layout that ClustalXPassing sets. Case matters:
// 'p' is the table's 50 percent symbol, while 'P' means P alone at kSingleThreshold.
std::uint64_t SymbolBit(char symbol)
{
    for (int i = 0; i < kSymbolCount; ++i)
        if (kSymbols[i].symbol == symbol)
            return std::uint64_t(1) << i;
    if (symbol >= 'A' && symbol <= 'Z')
        return std::uint64_t(1) << (kSymbolCount + symbol - 'A');
    // An unknown symbol adds no bit. A rule made only of such symbols would end up with a mask of
    // 0, which means always.
    return 0;
}

// The colour rules: a residue takes the colour of the last of its rules whose condition
// holds (an empty condition always holds).
struct ColourRule {
    const char* residues;
    unsigned colour;
    const char* when;  // consensus symbols, any of which must pass
};
constexpr unsigned kBlue = 0x80a0f0, kRed = 0xf01505, kMagenta = 0xc048c0, kGreen = 0x15c015,
                   kPink = 0xf08080, kOrange = 0xf09048, kYellow = 0xc0c000, kCyan = 0x15a4a4;
// The order of the lines is part of the rules, as a later match replaces an earlier one. In a
// column with 90 percent C, '%' and '#' pass and make C blue, then the "C" line passes too and
// turns it pink.
constexpr ColourRule kRules[] = {
    {"G", kOrange, ""},
    {"P", kYellow, ""},
    {"T", kGreen, "tST%#"},
    {"S", kGreen, "tST#"},
    {"N", kGreen, "nND"},
    {"Q", kGreen, "qQE+KR"},
    {"WLVIMAF", kBlue, "%#ACFHILMVWYPp"},
    {"C", kBlue, "%#AFHILMVWYSPp"},
    {"C", kPink, "C"},
    {"HY", kCyan, "%#ACFHILMVWYPp"},
    {"E", kMagenta, "-DEqQ"},
    {"D", kMagenta, "-DEnN"},
    {"KR", kRed, "+KRQ"},
};

struct ClustalXRule {
    std::uint64_t when = 0;  // 0: always
    Rgb colour;
};
// For each letter its rules in order.
const std::array<std::vector<ClustalXRule>, 26>& ClustalXRules()
{
    static const std::array<std::vector<ClustalXRule>, 26> rules = [] {
        std::array<std::vector<ClustalXRule>, 26> r;
        for (const ColourRule& cr : kRules) {
            ClustalXRule x;
            x.colour = Hex(cr.colour);
            for (const char* p = cr.when; *p; ++p)
                x.when |= SymbolBit(*p);
            // Appending keeps each letter's rules in the order of kRules, which SchemeBackground
            // relies on when it lets the last match win.
            for (const char* p = cr.residues; *p; ++p)
                r[size_t(Index(*p))].push_back(x);
        }
        return r;
    }();
    return rules;
}

// Whole-number comparison without rounding; the limit itself counts, so 6 of 10 rows pass 60
// percent (600 >= 600). Without the test on rows, an alignment with no rows would pass everything,
// as 0 >= 0.
bool AtLeast(int count, int rows, int percent)
{
    return rows > 0 && count * 100 >= percent * rows;
}

// Percent identity: the shades for more than 80, 60 and 40 percent of the rows.
constexpr struct {
    int above;
    unsigned colour;
} kIdentityShades[] = {{80, 0x6464ff}, {60, 0x9999ff}, {40, 0xccccff}};
constexpr unsigned kBlosumSame = 0x9a9aff, kBlosumPositive = 0xccccff;

// The copy supplies the terminating zero that strtol needs and a view may lack. ok is true only if
// the text is not empty and was read to its end, so "12x" fails.
int ParseInt(std::string_view s, bool& ok)
{
    std::string t(s);
    char* end = nullptr;
    const long v = std::strtol(t.c_str(), &end, 10);
    ok = !t.empty() && end && *end == '\0';
    return int(v);
}

// The result points into the same text as s and lives no longer than it. Text of nothing but
// spaces gives an empty view.
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// Reads "#rrggbb" or "r,g,b" with optional spaces around the numbers. out is written only on
// success, so a caller's colour survives a failed read.
bool ParseColour(std::string_view text, Rgb& out)
{
    text = Trim(text);
    if (!text.empty() && text[0] == '#') {
        if (text.size() != 7)
            return false;
        unsigned v = 0;
        for (char c : text.substr(1)) {
            const int d = std::isdigit(static_cast<unsigned char>(c))
                              ? c - '0'
                              : (std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
            if (d < 0 || d > 15)
                return false;
            v = v * 16 + unsigned(d);
        }
        out = Hex(v);
        return true;
    }
    int ch[3];
    for (int k = 0; k < 3; ++k) {
        // The third number takes all that is left. With "1,2,3,4" that is "3,4", which ParseInt
        // refuses because of the comma.
        const size_t comma = k < 2 ? text.find(',') : text.size();
        if (comma == std::string_view::npos)
            return false;
        bool ok = false;
        ch[k] = ParseInt(Trim(text.substr(0, comma)), ok);
        if (!ok || ch[k] < 0 || ch[k] > 255)
            return false;
        text = k < 2 ? text.substr(comma + 1) : std::string_view();
    }
    out = Rgb{std::uint8_t(ch[0]), std::uint8_t(ch[1]), std::uint8_t(ch[2])};
    return true;
}

// Undoes the sRGB gamma curve, since luminance must be summed from linear light. The straight
// branch near black serves channel values 0 to 10.
double Linear(std::uint8_t c)
{
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

}  // namespace

// Built on the first call and never changed afterwards, so pointers into it stay valid while the
// program runs, unlike those into the user's list.
const std::vector<ResidueScheme>& BuiltInSchemes()
{
    static const std::vector<ResidueScheme> list = MakeBuiltIns();
    return list;
}

const std::vector<ResidueScheme>& UserSchemes()
{
    return UserList();
}

// Unreadable items are skipped and the rest still count; for a letter named twice the last item
// wins. Example: "threshold 50; KR #ff0000" sets the threshold to 50, then colours K and R red.
// out is assigned only when something was read.
bool ParseUserScheme(std::string_view name, std::string_view value, ResidueScheme& out)
{
    ResidueScheme s;
    s.name = std::string(name);
    bool any = false;
    while (!value.empty()) {
        const size_t semi = value.find(';');
        const std::string_view item = Trim(value.substr(0, semi));
        // Cuts off the item just taken, so the loop ends. Without a further ';' the remainder
        // becomes empty.
        value = semi == std::string_view::npos ? std::string_view() : value.substr(semi + 1);
        // Only the first space or tab splits the item, so a colour may contain spaces itself, as
        // in "KR 255, 0, 0".
        const size_t space = item.find_first_of(" \t");
        if (item.empty() || space == std::string_view::npos)
            continue;
        const std::string_view head = item.substr(0, space), rest = Trim(item.substr(space));
        if (Lower(head) == "threshold") {
            bool ok = false;
            const int t = ParseInt(rest, ok);
            if (ok && t >= 0 && t <= 100) {
                s.threshold = t;
                any = true;
            }
            continue;
        }
        Rgb colour;
        if (!ParseColour(rest, colour))
            continue;
        // Either case of a letter sets the same slot. Other characters are passed over and do not
        // make the item count as read.
        for (char c : head) {
            const int at = Index(c);
            if (at < 0)
                continue;
            s.colour[size_t(at)] = colour;
            s.coloured[size_t(at)] = true;
            any = true;
        }
    }
    if (any)
        out = std::move(s);
    return any;
}

// Replaces everything loaded before, so a ResidueScheme pointer obtained earlier for a user scheme
// must be looked up again.
void LoadUserSchemes(const std::string& settingsPath)
{
    UserList().clear();
    DigitNames().clear();
    // This pass has to come first: the second loop asks DigitNames which keys to leave out.
    for (const std::string& key : ReadSettingKeys("EditColouring", settingsPath.c_str()))
        if (!ReadSetting("EditColouring", key.c_str(), settingsPath.c_str()).IsEmpty())
            DigitNames().insert(Lower(key));
    for (const std::string& key : ReadSettingKeys("UserColourSchemes", settingsPath.c_str())) {
        ResidueScheme s;
        const TextString value =
            ReadSetting("UserColourSchemes", key.c_str(), settingsPath.c_str());
        if (!DigitNames().count(Lower(key)) && ParseUserScheme(key, value.str(), s))
            UserList().push_back(std::move(s));
    }
}

// A user scheme hides a built-in one of the same name because its list is searched first. The
// pointer refers into the list itself: for a user scheme it holds only until the next
// LoadUserSchemes.
const ResidueScheme* FindResidueScheme(std::string_view name)
{
    const std::string key = Lower(name);
    if (key.empty() || DigitNames().count(key))
        return nullptr;
    for (const ResidueScheme& s : UserList())
        if (Lower(s.name) == key)
            return &s;
    for (const ResidueScheme& s : BuiltInSchemes())
        if (Lower(s.name) == key)
            return &s;
    return nullptr;
}

// Sets bit i for entry i of kSymbols and the bits after them for the single letters, matching
// SymbolBit. Several bits can be set at once: 9 A in 10 rows pass '%', '#' and 'A'.
std::uint64_t ClustalXPassing(const ColumnStats& stats, int column)
{
    std::uint64_t passing = 0;
    const int rows = stats.Rows();
    for (int i = 0; i < kSymbolCount; ++i) {
        int n = 0;
        for (const char* p = kSymbols[i].residues; *p; ++p)
            n += stats.Count(column, *p);
        if (AtLeast(n, rows, kSymbols[i].percent))
            passing |= std::uint64_t(1) << i;
    }
    for (int k = 0; k < 26; ++k)
        if (AtLeast(stats.Count(column, char('A' + k)), rows, kSingleThreshold))
            passing |= std::uint64_t(1) << (kSymbolCount + k);
    return passing;
}

// Upper and lower case letters are treated alike; gaps and other characters stay plain. Every path
// that returns false leaves out untouched.
bool SchemeBackground(const ResidueScheme& s, char letter, int column, const ColumnStats* stats,
                      Rgb& out)
{
    const int at = Index(letter);
    if (at < 0)
        return false;
    const char upper = char('A' + at);
    // Applies to all kinds before their own rules. A threshold cannot be judged without stats, so
    // the cell then stays plain. With threshold 50, a residue found in 4 of 10 rows gets no
    // colour.
    if (s.threshold > 0 &&
        (!stats || !AtLeast(stats->Count(column, upper), stats->Rows(), s.threshold)))
        return false;
    switch (s.kind) {
    case SchemeKind::ByLetter:
        if (!s.coloured[size_t(at)])
            return false;
        out = s.colour[size_t(at)];
        return true;
    case SchemeKind::ClustalX: {
        if (!stats)
            return false;
        const std::uint64_t passing = ClustalXPassing(*stats, column);
        bool found = false;
        // The loop runs on after a match on purpose, since the last passing rule decides the
        // colour.
        for (const ClustalXRule& r : ClustalXRules()[size_t(at)])
            if (r.when == 0 || (r.when & passing)) {
                out = r.colour;
                found = true;
            }
        return found;
    }
    case SchemeKind::PercentIdentity: {
        // Only cells holding the column's most common residue are shaded; all others in the column
        // stay plain.
        if (!stats || stats->MostCommon(column) != upper)
            return false;
        const int n = stats->Count(column, upper), rows = stats->Rows();
        for (const auto& shade : kIdentityShades)
            if (n * 100 > shade.above * rows) {
                out = Hex(shade.colour);
                return true;
            }
        return false;
    }
    case SchemeKind::Blosum62: {
        if (!stats)
            return false;
        const char consensus = stats->MostCommon(column);
        // A column for which MostCommon gives no letter has nothing to compare with.
        if (consensus == '\0')
            return false;
        if (consensus == upper) {
            out = Hex(kBlosumSame);
            return true;
        }
        bool known = false;
        // Score must run before known is read, and the left-to-right order of && ensures that. A
        // positive score counts only when known has been set.
        if (blosum62::Score(upper, consensus, &known) > 0 && known) {
            out = Hex(kBlosumPositive);
            return true;
        }
        return false;
    }
    }
    return false;
}

namespace {
// The weights add up to 1, so black gives 0 and white gives 1. IsDark and ContrastRatio both build
// on this range.
double Luminance(Rgb c)
{
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}
}  // namespace

bool IsDark(Rgb c)
{
    const double l = Luminance(c);
    // Black's contrast (l + 0.05) / 0.05 against white's 1.05 / (l + 0.05): equal at 0.179.
    return l < 0.179;
}

// A middle grey of 128 in each channel has a luminance of about 0.216, above the limit in IsDark,
// and so gets black letters.
Rgb ContrastingLetter(Rgb back)
{
    return IsDark(back) ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
}

double ContrastRatio(Rgb a, Rgb b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Returns fore unchanged if it already suffices, otherwise the first mixture that does. The final
// black or white reaches at least about 4.58 on any background, so a minRatio of 4.5 is always
// met, while a higher one may be missed.
Rgb LetterWithContrast(Rgb fore, Rgb back, double minRatio)
{
    if (ContrastRatio(fore, back) >= minRatio)
        return fore;
    const Rgb end = ContrastingLetter(back);
    auto mix = [&](int step) {
        auto channel = [step](std::uint8_t from, std::uint8_t to) {
            // Moves a channel step sixteenths of the way: from 200 towards 0, step 4 gives 200 -
            // 800 / 16 = 150. The difference can be negative, hence the signed arithmetic.
            return std::uint8_t(from + (int(to) - int(from)) * step / 16);
        };
        return Rgb{channel(fore.r, end.r), channel(fore.g, end.g), channel(fore.b, end.b)};
    };
    // Sixteen steps from the colour to black or white; the last is the contrasting letter.
    for (int step = 1; step < 16; ++step) {
        const Rgb c = mix(step);
        if (ContrastRatio(c, back) >= minRatio)
            return c;
    }
    return end;
}

}  // namespace qv
