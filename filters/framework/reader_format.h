// The hooks one import format gives the shared reader framework: how a file is recognised,
// where its entries are, and what an entry's name, description and letters are.
#pragma once

#include "line_reader.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv::reader {

// The fixed texts of one filter library.
struct FormatTexts {
    const char* caption;        // message box caption, appended to the list dialog's title
    const char* iniEntry;       // file-type text (GetIniEntry)
    const char* defExt;         // default extension without the dot (GetDefExt)
    const char* noNameMessage;  // shown when an entry has no name
    const char* aboutText;      // the About dialog's text
};

// One entry found by a scan. The offset lets the framework reach the entry with one seek.
struct EntryRef {
    std::uint64_t offset = 0;
    std::string name;  // the name handed to the host
};

enum class ScanResult {
    Complete,       // every entry of the file was found
    NoName,         // an entry without a name stopped the scan; entries before it are kept
    NotPositioned,  // the entries could not be located at all (no message)
};

struct ScanOutput {
    std::vector<EntryRef> entries;
    std::vector<std::string> listNames;  // the texts of the sequence list (dialog only)
    // Where a scan that looks at every byte (see ReaderFormat::ScanFindsNul) met the first
    // NUL byte; UINT64_MAX for none.
    std::uint64_t firstNul = UINT64_MAX;
};

class ReaderFormat {
public:
    virtual ~ReaderFormat() = default;

    virtual const FormatTexts& Texts() const = 0;

    // Whether the file is in this format; the reader stands at the start of the file.
    virtual bool Accepts(LineReader& in) = 0;

    // Whether a complete Scan passes every byte of the file and notes the first NUL in
    // ScanOutput::firstNul; otherwise the framework looks for one before the scan.
    virtual bool ScanFindsNul() const { return false; }

    // Finds the entries of the file in order. forDialog asks for list names as well.
    virtual ScanResult Scan(LineReader& in, bool forDialog, ScanOutput& out) = 0;

    // The description shown for entry `index`; false leaves the shown one unchanged.
    virtual bool Description(LineReader& in, const std::vector<EntryRef>& entries, int index,
                             std::string& out) = 0;

    // Appends the letters of entry `index` to out; false when the entry cannot be read
    // (any message has been shown).
    virtual bool Letters(LineReader& in, const std::vector<EntryRef>& entries, int index,
                         std::string& out) = 0;

    // An upper bound of the letters Letters gives for every chosen entry; 0 reports a fault
    // (the format has shown a message, or the framework shows one about the file: see
    // EntryWithoutLetters).
    virtual long MaxLength(LineReader& in, const std::vector<EntryRef>& entries,
                           const std::vector<int>& chosen) = 0;

    // The first of the chosen entries (file positions, ascending) that the scan found
    // without any letters, or -1; such a file is refused with a message naming it.
    virtual int EntryWithoutLetters(const std::vector<int>& chosen) const
    {
        (void)chosen;
        return -1;
    }

    // A fault of the file's contents that the scan found (rows of one alignment that differ
    // in length), as the message that names it; false when there is none.
    virtual bool ContentFault(const char* fileName, std::string& message) const
    {
        (void)fileName;
        (void)message;
        return false;
    }

    // The annotation lines of entry `index` in the channel text of import_filter.h (GS, GR);
    // empty when it has none.
    virtual void EntryAnnotations(int index, std::string& out) const
    {
        (void)index;
        out.clear();
    }

    // The annotation lines (GF, GC) of the alignment the chosen entries come from; empty
    // when it has none or the entries come from several alignments.
    virtual void AlignmentAnnotations(const std::vector<int>& chosen, std::string& out) const
    {
        (void)chosen;
        out.clear();
    }

    // Forgets whatever the format kept about the previous file.
    virtual void Reset() {}

    // Whether the import reads the file mapped (see LineReader::Access): worth it when the
    // letters would otherwise be gathered in memory of the reader's own.
    virtual bool ReadsMappedFile() const { return false; }
};

// Shows text in a message box with the format's caption (standard error without a GUI).
void ShowFormatMessage(const ReaderFormat& format, const char* text, void* owner = nullptr);
// The text of the numbered message id of the program's string table with its arguments.
std::string MessageText(int id, const char* a1, const char* a2 = nullptr, const char* a3 = nullptr,
                        const char* a4 = nullptr, const char* a5 = nullptr);
// Shows the numbered message id of the program's string table with its %1.. arguments.
void ShowFormatMessage(const ReaderFormat& format, int id, const char* a1, const char* a2 = nullptr,
                       const char* a3 = nullptr);
inline void ShowNoNameMessage(const ReaderFormat& format)
{
    ShowFormatMessage(format, format.Texts().noNameMessage);
}

}  // namespace qv::reader
