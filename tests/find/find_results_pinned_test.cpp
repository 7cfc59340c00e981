// Find Next over real protein rows (PF00032 seed with A2M-style lower-case inserts, globins):
// every combination of search text, direction, scope, origin, ignore-gaps and cursor, three
// Find Next in a row each, must give the results recorded in find_results.txt (row, columns,
// or not found), so a faster search cannot move any occurrence.
#include "alignment_doc.h"
#include "find_next.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The library's entries: only the two every library has (as a third-party library of that
// contract offers them), or with the optional ones.
qv::RegexEntries LoadRegexp(bool optionalEntries)
{
    static void* handle = dlopen(QV_BIN_DIR "/regexp.so", RTLD_NOW | RTLD_LOCAL);
    qv::RegexEntries e;
    if (!handle)
        return e;
    e.setExpression = reinterpret_cast<SetExpressionFn>(dlsym(handle, "SetExpression"));
    e.findExpression = reinterpret_cast<FindExpressionFn>(dlsym(handle, "FindExpression"));
    if (optionalEntries) {
        e.setExpressionReporting =
            reinterpret_cast<SetExpressionReportingFn>(dlsym(handle, "SetExpressionReporting"));
        e.findExpressionIn =
            reinterpret_cast<FindExpressionInFn>(dlsym(handle, "FindExpressionIn"));
    }
    return e;
}

std::vector<std::string> Lines(const std::string& path, bool skipComments)
{
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
        if (!(skipComments && (line.empty() || line[0] == '#')))
            out.push_back(line);
    return out;
}

std::unique_ptr<qv::AlignmentDoc> RowsDoc()
{
    std::vector<std::string> names, letters;
    for (const std::string& line : Lines(QV_FIND_DATA "/pf00032_globins.rows", true)) {
        const size_t blank = line.find(' ');
        names.push_back(line.substr(0, blank));
        letters.push_back(line.substr(blank + 1));
    }
    return std::make_unique<qv::AlignmentDoc>(letters, names);
}

struct Text {
    const char* text;
    bool regex;
};

// Plain texts: letters in both cases, gaps, texts longer than a row's remainder, none at all.
// Expressions: anchors (which hold at the start of the searched part), classes, inline
// options that undo the caseless matching, lookbehind at the part's start, empty matches,
// and invalid ones.
const Text kTexts[] = {
    {"G", false},
    {"gly", false},
    {"PEW", false},
    {"pew", false},
    {"W-", false},
    {"--", false},
    {"-", false},
    {"LL", false},
    {"lgg", false},
    {"X", false},
    {"", false},
    {"q-l", false},
    {"st", false},
    {"FRP", false},
    {"HBB", false},
    {"W[YF]", true},
    {"^P", true},
    {"L+", true},
    {"[^A-Z]", true},
    {"(?-i)p", true},
    {"(?-i)[a-z]+", true},
    {"\\d", true},
    {"(", true},
    {"P.*E", true},
    {"$", true},
    {"A$", true},
    {"-$", true},
    {".", true},
    {"(?<=P)A", true},
    {"\\bP", true},
    {"[[:lower:]]+", true},
    {"N.?K", true},
    {"a|(", true},
    {"x*", true},
    {"K[^-]{2}F", true},
    {"(G)\\1", true},
    {"^-+", true},
    {"[st]{2,}", true},
    {"L-*L", true},
};

struct Cursor {
    int seq, pos;
};
const Cursor kCursors[] = {{0, 0}, {3, 17}, {7, 57}, {13, 150}};

std::string Describe(const Text& t, const qv::FindOptions& o, const Cursor& c)
{
    std::ostringstream s;
    s << (t.regex ? "re " : "tx ") << t.text << " | " << (o.forward ? "down" : "up") << ' '
      << (o.allRows ? "all" : "seq") << ' ' << (o.fromCursor ? "cursor" : "scope") << ' '
      << (o.ignoreGaps ? "nogaps" : "gaps") << " @" << c.seq << ',' << c.pos << " |";
    return s.str();
}

class FindResults : public ::testing::TestWithParam<bool> {};

TEST_P(FindResults, EveryCombinationFindsTheRecordedOccurrences)
{
    const qv::RegexEntries regex = LoadRegexp(GetParam());
    ASSERT_TRUE(regex.Loaded());
    ASSERT_EQ(regex.findExpressionIn != nullptr, GetParam());
    auto doc = RowsDoc();
    ASSERT_EQ(doc->nSeqCount(), 14);

    std::vector<std::string> actual;
    for (const Text& t : kTexts)
        for (int bits = 0; bits < 16; ++bits)
            for (const Cursor& c : kCursors) {
                qv::FindOptions o;
                o.forward = bits & 1;
                o.allRows = bits & 2;
                o.fromCursor = bits & 4;
                o.ignoreGaps = bits & 8;
                o.regularExpression = t.regex;
                doc->ClearSelection();
                doc->SetCursor(c.pos, c.seq);
                std::string line = Describe(t, o, c);
                // Three Find Next in a row, as the user presses the button; the dialog turns
                // the origin to From Cursor after the first.
                for (int press = 0; press < 3; ++press) {
                    if (qv::FindNext(*doc, t.text, o, regex))
                        line += ' ' + std::to_string(doc->nSelStartSeq()) + ':' +
                                std::to_string(doc->nSelStartPos()) + '-' +
                                std::to_string(doc->nSelEndPos());
                    else
                        line += " none";
                    o.fromCursor = true;
                }
                actual.push_back(line);
            }

    std::ofstream(std::string(QV_BIN_DIR "/find_results.actual.") + (GetParam() ? "all" : "two") +
                  ".txt")
        << [&] {
               std::string all;
               for (const std::string& l : actual)
                   all += l + '\n';
               return all;
           }();
    const std::vector<std::string> expected = Lines(QV_FIND_DATA "/find_results.txt", true);
    ASSERT_EQ(actual.size(), expected.size());
    int differences = 0;
    for (size_t i = 0; i < actual.size(); ++i)
        if (actual[i] != expected[i] && ++differences <= 20)
            ADD_FAILURE() << "expected: " << expected[i] << "\n  actual: " << actual[i];
    EXPECT_EQ(differences, 0);
}

INSTANTIATE_TEST_SUITE_P(Entries, FindResults, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "WithOptionalEntries" : "TwoEntryLibrary");
});

}  // namespace
