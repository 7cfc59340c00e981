// Format hooks of the Stockholm import filter: "# STOCKHOLM 1.0", sequence lines "name letters"
// in one or more blocks matched by name, "#=" annotation lines, "//" after each alignment.
// A file may hold several alignments (as Pfam's full files do); all their rows are listed.
// The #=GF, #=GS, #=GR and #=GC lines are handed to the host as the rows' and the
// alignment's annotation lines; #=GR and #=GC lines split over blocks are joined.
#include "import_entries.h"
#include "parsed_format.h"
#include "reader_messages.h"
#include "text_tools.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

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

// An annotation's text on the channel: no tab or line end inside it.
std::string ChannelField(std::string_view text)
{
    std::string s(text);
    for (char& c : s)
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    return s;
}

// Lines of one kind that continue from block to block under their tag, in first-met order.
class JoinedLines {
public:
    void Add(std::string_view tag, std::string_view part)
    {
        auto it = std::find_if(lines_.begin(), lines_.end(),
                               [&](const auto& l) { return l.first == tag; });
        if (it == lines_.end()) {
            lines_.emplace_back(std::string(tag), std::string());
            it = lines_.end() - 1;
        }
        for (char c : part)
            if (c != ' ' && c != '\t')
                it->second += c;
    }
    void PutAll(std::string& out, std::string_view kind) const
    {
        for (const auto& [tag, text] : lines_)
            out.append(kind).append("\t").append(tag).append("\t").append(text).append("\n");
    }

private:
    std::vector<std::pair<std::string, std::string>> lines_;
};

// The annotation lines of one alignment as the channel text, and its first row.
struct AlignmentLines {
    std::size_t firstRow = 0;
    std::string text;
};

// The rows of the alignment being read, found by name.
class Alignment {
public:
    Alignment(std::vector<ParsedRow>& rows, UnequalRow& unequal, std::vector<AlignmentLines>& lines)
        : rows_(rows), byName_(rows), unequal_(unequal), lines_(lines)
    {}

    // "#=GF tag text" (kept line by line) and "#=GC tag letters" (joined over blocks).
    void AddFeature(std::string_view tag, std::string_view text)
    {
        features_.append("GF\t").append(tag).append("\t").append(ChannelField(text));
        features_ += '\n';
    }
    void AddColumns(std::string_view tag, std::string_view part) { columns_.Add(tag, part); }
    // "#=GS name tag text" and "#=GR name tag letters" of a row.
    void AddRowFeature(std::string_view name, std::string_view tag, std::string_view text)
    {
        std::string& f = rowFeatures_[std::string(name)];
        f.append("GS\t").append(tag).append("\t").append(ChannelField(text)) += '\n';
    }
    void AddRowColumns(std::string_view name, std::string_view tag, std::string_view part)
    {
        rowColumns_[std::string(name)].Add(tag, part);
    }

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
            const auto f = rowFeatures_.find(row.name);
            if (f != rowFeatures_.end())
                row.annotations = f->second;
            const auto c = rowColumns_.find(row.name);
            if (c != rowColumns_.end())
                c->second.PutAll(row.annotations, "GR");
        }
        if (byName_.First() < rows_.size()) {
            AlignmentLines lines{byName_.First(), std::move(features_)};
            columns_.PutAll(lines.text, "GC");
            lines_.push_back(std::move(lines));
        }
        features_.clear();
        columns_ = JoinedLines{};
        rowFeatures_.clear();
        rowColumns_.clear();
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
    std::vector<AlignmentLines>& lines_;
    std::string features_;
    JoinedLines columns_;
    std::unordered_map<std::string, std::string> rowFeatures_;
    std::unordered_map<std::string, JoinedLines> rowColumns_;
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
        lines_.clear();
    }

    void AlignmentAnnotations(const std::vector<int>& chosen, std::string& out) const override
    {
        out.clear();
        const AlignmentLines* of = nullptr;
        for (int c : chosen) {
            const AlignmentLines* a = LinesOf(static_cast<std::size_t>(c));
            if (of && a != of)
                return;  // rows of several alignments share no columns
            of = a;
        }
        if (of)
            out = of->text;
    }

protected:
    bool Parse(LineReader& in, std::vector<ParsedRow>& rows) override
    {
        if (!in.ReadLine() || !StartsWith(in.Line(), "# STOCKHOLM"))
            return false;
        unequal_ = UnequalRow{};
        lines_.clear();
        Alignment alignment(rows, unequal_, lines_);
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
    std::vector<AlignmentLines> lines_;  // one per alignment, by first row

    const AlignmentLines* LinesOf(std::size_t row) const
    {
        const AlignmentLines* found = nullptr;
        for (const AlignmentLines& a : lines_)
            if (a.firstRow <= row)
                found = &a;
        return found;
    }

    // "#=GF ID name" names the alignment; "#=GS seq DE text" describes a sequence; every
    // "#=" line is kept as an annotation line. Other lines that begin with "#" are comments,
    // never letters.
    static void Annotation(std::string_view line, Alignment& alignment)
    {
        std::string_view tag, rest;
        SplitFirstWord(line, tag, rest);
        if (tag == "#=GF") {
            std::string_view feature, text;
            SplitFirstWord(rest, feature, text);
            if (feature.empty())
                return;
            if (feature == "ID")
                alignment.SetId(Trim(text));
            alignment.AddFeature(feature, Trim(text));
        } else if (tag == "#=GC") {
            std::string_view feature, text;
            SplitFirstWord(rest, feature, text);
            if (!feature.empty())
                alignment.AddColumns(feature, Trim(text));
        } else if (tag == "#=GS" || tag == "#=GR") {
            std::string_view name, feature, text;
            SplitFirstWord(rest, name, rest);
            SplitFirstWord(rest, feature, text);
            if (name.empty() || feature.empty())
                return;
            if (tag == "#=GR") {
                alignment.AddRowColumns(name, feature, Trim(text));
                return;
            }
            if (feature == "DE")
                alignment.AddDescription(name, Trim(text));
            alignment.AddRowFeature(name, feature, Trim(text));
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
