// Shared hooks of the formats whose entries start at header lines (Pearson, NBRF/PIR):
// RewindFile, NextHeader and the entry scan over IsHeaderLine.
#pragma once

#include "reader_format.h"

#include <string_view>
#include <vector>

namespace qv::reader {

class HeaderFormat : public ReaderFormat {
public:
    ScanResult Scan(LineReader& in, bool forDialog, ScanOutput& out) override;
    void Reset() override
    {
        scanComplete_ = false;
        longestBody_ = 0;
        withoutLetters_.clear();
    }
    int EntryWithoutLetters(const std::vector<int>& chosen) const override;
    // The scan hands every byte to the letter count or reads it as a line.
    bool ScanFindsNul() const override { return true; }
    bool ReadsMappedFile() const override { return true; }

protected:
    // Whether a line starts an entry when stepping from entry to entry: it begins with ">".
    static bool IsHeaderLine(std::string_view line)
    {
        return !line.empty() && line[0] == kHeaderChar;
    }
    static constexpr char kHeaderChar = '>';
    // The list name and the host name of the entry whose header is `header`; false when the
    // entry has no name for this purpose (dialog list or full scan).
    virtual bool EntryNames(std::string_view header, bool forDialog, std::string& listName,
                            std::string& name) const = 0;

    // Goes to the start and reads the first line, the header of entry 0.
    static bool RewindFile(LineReader& in);

    // Set by a complete scan: the largest count of letters on the lines between one header
    // and the next, over every entry of the file.
    bool scanComplete_ = false;
    std::size_t longestBody_ = 0;
    // The entries with no letters between their header and the next, ascending.
    std::vector<int> withoutLetters_;
};

}  // namespace qv::reader
