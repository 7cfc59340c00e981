// Format hooks of the IntelliGenetics import filter. An entry is a run of ";" comment lines,
// a name line and sequence lines whose letters end in the terminator 1 or 2. Entries follow
// one another directly or are separated by form-feed lines; a file may open with an
// "Intelligenetics" title line, and a "; ID" comment, when present, names the entry.
#include "import_entries.h"
#include "reader_format.h"
#include "text_tools.h"

#include <algorithm>

namespace qv::reader {
namespace {

const FormatTexts kTexts = {
    "Intelligenetics",
    "Intelligenetics files",
    "ig",
    "Not valid Intelligenetics file.\n No name provided.",
    "Quiravo Intelligenetics import filter\nVersion 2.0\n\nReads IntelliGenetics sequence files.",
};

constexpr std::size_t kNameLimit = 79;

bool IsFormFeedLine(std::string_view line)
{
    return !line.empty() && line[0] == '\f';
}
// The reader keeps an empty current line once the file is exhausted; every line read
// holds at least its line end or one character.
bool AtEnd(const LineReader& in)
{
    return in.Line().empty();
}

struct IgEntry {
    bool hasId = false;
    std::string id;
    std::string description;
    bool hasDe = false;  // the description comes from a "; DE" line
    bool hasNameLine = false;
    std::string nameLine;
    bool hasSequence = false;
    std::size_t letterCount = 0;
};

// Reads the entry whose first line is current, appending its letters (terminator included)
// to letters when given. Ends on the first line of the next entry: true when there is one.
bool WalkEntry(LineReader& in, IgEntry& e, std::string* letters)
{
    for (;;) {
        const std::string_view l = in.Line();
        if (AtEnd(in))
            return false;
        if (IsFormFeedLine(l))
            return in.ReadLine();
        if (!StartsWith(l, ";"))
            break;
        if (!e.hasId && StartsWith(l, "; ID")) {
            e.hasId = true;
            e.id.assign(Cut(Trim(l.substr(4)), kNameLimit));
        } else if (StartsWith(l, "; DE") && !e.hasDe) {
            // The first DE line describes the entry; later ones continue it.
            e.hasDe = true;
            e.description.assign(TrimLeft(l.substr(4)));
        } else if (!e.hasId && !e.hasDe && e.description.empty()) {
            e.description.assign(Trim(l.substr(1)));
        }
        if (!in.ReadLine())
            return false;
    }
    e.hasNameLine = true;
    e.nameLine.assign(Cut(Trim(in.Line()), kNameLimit));
    while (in.ReadLine()) {
        const std::string_view l = in.Line();
        if (IsFormFeedLine(l))
            return in.ReadLine();
        if (StartsWith(l, ";"))
            return true;
        e.hasSequence = true;
        if (letters)
            e.letterCount += AppendLetters(l, *letters);
        else
            e.letterCount += CountLetters(l);
    }
    return false;
}

// Goes to the first line of entry 0.
bool Rewind(LineReader& in)
{
    if (!in.Seek(0) || !in.ReadLine())
        return false;
    if (StartsWith(in.Line(), "Intelligenetics"))
        return in.ReadLine();
    return true;
}

class IntelliGeneticsFormat final : public ReaderFormat {
public:
    const FormatTexts& Texts() const override { return kTexts; }

    bool Accepts(LineReader& in) override
    {
        return in.ReadLine() &&
               (StartsWith(in.Line(), "Intelligenetics") || StartsWith(in.Line(), ";"));
    }

    ScanResult Scan(LineReader& in, bool forDialog, ScanOutput& out) override
    {
        out = ScanOutput{};
        if (!Rewind(in))
            return ScanResult::Complete;
        for (;;) {
            const std::uint64_t start = in.LineOffset();
            IgEntry e;
            const bool more = WalkEntry(in, e, nullptr);
            if (!e.hasId && !e.hasNameLine)
                break;  // nothing that makes an entry
            const std::string& name = e.hasId ? e.id : e.nameLine;
            if (name.empty())
                return ScanResult::NoName;
            out.entries.push_back(EntryRef{start, name});
            if (forDialog)
                out.listNames.push_back(name);
            if (!more)
                break;
        }
        return ScanResult::Complete;
    }

    bool Description(LineReader& in, const std::vector<EntryRef>& entries, int index,
                     std::string& out) override
    {
        if (!in.Seek(entries[index].offset) || !in.ReadLine())
            return false;
        IgEntry e;
        WalkEntry(in, e, nullptr);
        out = e.description;
        return true;
    }

    bool Letters(LineReader& in, const std::vector<EntryRef>& entries, int index,
                 std::string& out) override
    {
        if (!in.Seek(entries[index].offset) || !in.ReadLine())
            return false;
        IgEntry e;
        std::string letters;
        WalkEntry(in, e, &letters);
        if (!e.hasSequence) {
            ShowNoNameMessage(*this);
            return false;
        }
        // The terminator is dropped only when it is one.
        if (!letters.empty() && (letters.back() == '1' || letters.back() == '2'))
            letters.pop_back();
        out += letters;
        return true;
    }

    // An entry without a sequence gives 0 and is noted for the framework's message.
    long MaxLength(LineReader& in, const std::vector<EntryRef>& entries,
                   const std::vector<int>&) override
    {
        std::size_t longest = 0;
        withoutLetters_ = -1;
        for (const EntryRef& ref : entries) {
            IgEntry e;
            if (!in.Seek(ref.offset) || !in.ReadLine())
                return 0;
            WalkEntry(in, e, nullptr);
            if (!e.hasSequence) {
                withoutLetters_ = static_cast<int>(&ref - entries.data());
                return 0;
            }
            longest = std::max(longest, e.letterCount);
        }
        return static_cast<long>(longest);
    }

    int EntryWithoutLetters(const std::vector<int>&) const override { return withoutLetters_; }
    void Reset() override { withoutLetters_ = -1; }

private:
    int withoutLetters_ = -1;
};

}  // namespace

ReaderFormat& ThisReaderFormat()
{
    static IntelliGeneticsFormat format;
    return format;
}

}  // namespace qv::reader
