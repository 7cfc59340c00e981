// Format hooks of the Stockholm import filter: "# STOCKHOLM 1.0", sequence lines "name letters"
// in one or more blocks matched by name, "#=" annotation lines, "//" after each alignment.
// A file may hold several alignments (as Pfam's full files do); all their rows are listed.
#include "import_entries.h"
#include "parsed_format.h"
#include "reader_messages.h"
#include "text_tools.h"

#include <algorithm>
#include <cstdint>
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

// The first row of an alignment whose length is not the alignment's first row's: a block
// that lacks a row would shift that row's later letters into other columns.
struct UnequalRow {
    std::string name, firstName;
    std::size_t letters = 0, firstLetters = 0;
};

// The rows of the alignment being read, found by name.
class Alignment {
public:
    Alignment(std::vector<ParsedRow>& rows, UnequalRow& unequal)
        : rows_(rows), byName_(rows), unequal_(unequal)
    {}

    // position: the line's offset in the file; left: the bytes after it.
    void AddLetters(std::string_view name, std::string_view part, std::uint64_t position,
                    std::uint64_t left)
    {
        if (rows_.size() == byName_.First())
            blockStart_ = position;
        RowLetters& letters = byName_.Find(name).letters;
        if (!reserved_ && !letters.empty())
            ReserveRows(letters.size(), position - blockStart_, left);
        const std::size_t old = letters.size();
        const std::size_t n = AppendLetters(part, letters);
        for (char *p = letters.data() + old, *e = p + n; p != e; ++p)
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
            const ParsedRow& first = rows_[byName_.First()];
            if (row.letters.size() != first.letters.size() && unequal_.name.empty())
                unequal_ = {row.name, first.name, row.letters.size(), first.letters.size()};
            if (!id_.empty())
                row.listName = id_ + ": " + row.name;
            const auto d = descriptions_.find(row.name);
            if (d != descriptions_.end())
                row.description = d->second;
        }
        byName_.StartAlignment();
        descriptions_.clear();
        id_.clear();
        reserved_ = false;
    }

private:
    // At the first row met again (the second block), every row is given room for as many
    // blocks as the rest of the file would hold, but never more than its share of it.
    void ReserveRows(std::size_t firstBlockLetters, std::uint64_t firstBlockBytes,
                     std::uint64_t left)
    {
        reserved_ = true;
        const std::uint64_t rows = rows_.size() - byName_.First();
        if (firstBlockBytes == 0 || rows == 0)
            return;
        const std::uint64_t blocks = left / firstBlockBytes + 1;
        const std::uint64_t estimate = std::min<std::uint64_t>(firstBlockLetters * (blocks + 1),
                                                               firstBlockLetters + left / rows);
        byName_.ReserveEach(static_cast<std::size_t>(estimate) + 64);
    }

    std::vector<ParsedRow>& rows_;
    RowsByName byName_;
    UnequalRow& unequal_;
    std::uint64_t blockStart_ = 0;
    bool reserved_ = false;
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

    bool ContentFault(const char* fileName, std::string& message) const override
    {
        if (unequal_.name.empty())
            return false;
        const std::string n = std::to_string(unequal_.letters);
        const std::string first = std::to_string(unequal_.firstLetters);
        message = MessageText(kMsgUnequalRows, unequal_.name.c_str(), fileName, n.c_str(),
                              unequal_.firstName.c_str(), first.c_str());
        return true;
    }

    void Reset() override
    {
        ParsedFormat::Reset();
        unequal_ = UnequalRow{};
    }

protected:
    bool Parse(LineReader& in, std::vector<ParsedRow>& rows) override
    {
        if (!in.ReadLine() || !StartsWith(in.Line(), "# STOCKHOLM"))
            return false;
        unequal_ = UnequalRow{};
        Alignment alignment(rows, unequal_);
        while (in.ReadLine()) {
            const std::string_view line = WithoutLineEnd(in.Line());
            if (line.empty())
                continue;
            if (line[0] == '#') {
                Annotation(line, alignment);
                continue;
            }
            std::string_view name, rest;
            SplitFirstWord(line, name, rest);
            if (name.empty())
                continue;
            if (name == "//") {
                alignment.Finish();
                continue;
            }
            alignment.AddLetters(name, rest, in.LineOffset(), in.Size() - in.NextOffset());
        }
        // A last alignment without its "//" is kept.
        alignment.Finish();
        return true;
    }

private:
    UnequalRow unequal_;

    // "#=GF ID name" names the alignment; "#=GS seq DE text" describes a sequence. Every
    // other line that begins with "#" is annotation or comment, never letters.
    static void Annotation(std::string_view line, Alignment& alignment)
    {
        std::string_view tag, rest;
        SplitFirstWord(line, tag, rest);
        if (tag == "#=GF") {
            std::string_view feature, text;
            SplitFirstWord(rest, feature, text);
            if (feature == "ID")
                alignment.SetId(Trim(text));
        } else if (tag == "#=GS") {
            std::string_view name, feature, text;
            SplitFirstWord(rest, name, rest);
            SplitFirstWord(rest, feature, text);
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
