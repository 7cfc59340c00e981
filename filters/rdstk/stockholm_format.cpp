// Format hooks of the Stockholm import filter: "# STOCKHOLM 1.0", sequence lines "name letters"
// in one or more blocks matched by name, "#=" annotation lines, "//" after each alignment.
// A file may hold several alignments (as Pfam's full files do); all their rows are listed.
#include "import_entries.h"
#include "parsed_format.h"
#include "text_tools.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace qv::reader {
namespace {

const FormatTexts kTexts = {
    "STOCKHOLM",
    "Stockholm files",
    "sto",
    "Not valid Stockholm file.\n No name provided.",
    "Quiravo Stockholm import filter\nVersion 2.0\n\nReads Stockholm alignments (Pfam, Rfam).",
};

// Splits "word rest" after leading blanks.
void SplitWord(std::string_view line, std::string_view& word, std::string_view& rest)
{
    const std::string_view t = TrimLeft(line);
    std::size_t i = 0;
    while (i < t.size() && !IsSpace(t[i]))
        ++i;
    word = t.substr(0, i);
    rest = t.substr(i);
}

// The rows of the alignment being read, found by name.
class Alignment {
public:
    explicit Alignment(std::vector<ParsedRow>& rows) : rows_(rows), byName_(rows) {}

    void AddLetters(std::string_view name, std::string_view part)
    {
        std::string& letters = byName_.Find(name).letters;
        const std::size_t old = letters.size();
        letters.resize(old + part.size());
        const std::size_t n = CopyLetters(part, letters.data() + old);
        letters.resize(old + n);
        for (char* p = letters.data() + old, *e = p + n; p != e; ++p)
            *p = *p == '.' ? '-' : *p;
    }

    void AddDescription(std::string_view name, std::string_view text)
    {
        std::string& d = descriptions_[std::string(name)];
        if (!d.empty())
            d += ' ';
        d += text;
    }

    void SetId(std::string_view id) { id_ = id; }

    // Gives the rows their list texts and descriptions; the next alignment starts after them.
    void Finish()
    {
        for (std::size_t r = byName_.First(); r < rows_.size(); ++r) {
            ParsedRow& row = rows_[r];
            if (!id_.empty())
                row.listName = id_ + ": " + row.name;
            const auto d = descriptions_.find(row.name);
            if (d != descriptions_.end())
                row.description = d->second;
        }
        byName_.StartAlignment();
        descriptions_.clear();
        id_.clear();
    }

private:
    std::vector<ParsedRow>& rows_;
    RowsByName byName_;
    std::unordered_map<std::string, std::string> descriptions_;
    std::string id_;
};

class StockholmFormat final : public ParsedFormat {
public:
    const FormatTexts& Texts() const override { return kTexts; }

    bool Accepts(LineReader& in) override
    {
        return in.ReadLine() && StartsWith(in.Line(), "# STOCKHOLM");
    }

protected:
    bool Parse(LineReader& in, std::vector<ParsedRow>& rows) override
    {
        if (!in.ReadLine() || !StartsWith(in.Line(), "# STOCKHOLM"))
            return false;
        Alignment alignment(rows);
        while (in.ReadLine()) {
            const std::string_view line = WithoutLineEnd(in.Line());
            if (line.empty())
                continue;
            if (line[0] == '#') {
                Annotation(line, alignment);
                continue;
            }
            std::string_view name, rest;
            SplitWord(line, name, rest);
            if (name.empty())
                continue;
            if (name == "//") {
                alignment.Finish();
                continue;
            }
            alignment.AddLetters(name, rest);
        }
        // A last alignment without its "//" is kept.
        alignment.Finish();
        return true;
    }

private:
    // "#=GF ID name" names the alignment; "#=GS seq DE text" describes a sequence. Every
    // other line that begins with "#" is annotation or comment, never letters.
    static void Annotation(std::string_view line, Alignment& alignment)
    {
        std::string_view tag, rest;
        SplitWord(line, tag, rest);
        if (tag == "#=GF") {
            std::string_view feature, text;
            SplitWord(rest, feature, text);
            if (feature == "ID")
                alignment.SetId(Trim(text));
        } else if (tag == "#=GS") {
            std::string_view name, feature, text;
            SplitWord(rest, name, rest);
            SplitWord(rest, feature, text);
            if (feature == "DE")
                alignment.AddDescription(name, Trim(text));
        }
    }
};

}  // namespace

ReaderFormat& ThisReaderFormat()
{
    static StockholmFormat format;
    return format;
}

}  // namespace qv::reader
