// The state of one import operation and the logic behind every export of an import filter.
// Each filter library holds one ImportState over its own format hooks.
#pragma once

#include "reader_format.h"

#include <string>
#include <vector>

namespace qv::reader {

class ImportState {
public:
    explicit ImportState(ReaderFormat& format) : format_(format) {}
    ~ImportState() { FinishGetSeq(); }

    int IsValidFile(const char* fileName, void* owner);
    int InitGetSeq(const char* fileName, void* owner, int mode);
    int GetSeqNumSeqs() const;
    long GetSeqMaxLength();
    const char* GetSeqNameByNum(int seqNum);
    // The whole name, not cut: a pointer into the scan's entry, valid until the next scan.
    const char* GetSeqFullNameByNum(int seqNum) const;
    int GetSeqByNum(int seqNum, char* buffer);
    // The annotation lines of the chosen sequences' alignment and of chosen sequence seqNum,
    // in the library's storage until the next call of the same kind.
    const char* GetAlignmentAnnotations();
    const char* GetSeqAnnotationsByNum(int seqNum);
    int FinishGetSeq();

    bool IsOpen() const { return open_; }
    LineReader& Reader() { return reader_; }
    ReaderFormat& Format() { return format_; }
    const std::vector<EntryRef>& Entries() const { return scan_.entries; }
    const std::vector<int>& ChosenEntries() const { return chosen_; }

private:
    // Refuses a file holding a NUL byte at offset nul (UINT64_MAX: none), with a message
    // naming its line.
    bool RefusedForNul(std::uint64_t nul);
    // After the scan and the choice: refuses, with a message about the file, one in which no
    // sequences were found, a chosen entry has no letters, or no chosen entry has any.
    bool RefusedForContents(ScanResult scan);
    // The 0-based file position of chosen sequence seqNum, brought into range; -1 if none.
    int EntryOf(int seqNum) const;
    // The list dialog's question for the description of entry index; null keeps the shown one.
    static const char* DescribeEntry(void* self, int index);

    ReaderFormat& format_;
    LineReader reader_;
    bool open_ = false;
    std::string fileName_;
    int mode_ = 0;
    ScanOutput scan_;
    std::vector<int> chosen_;  // ChosenEntries: file positions, ascending
    std::string nameBuffer_;
    std::string description_;  // the last description handed to the list dialog
    std::string letters_;
    std::string alignmentAnnotations_, seqAnnotations_;
    long maxLength_ = -1;  // the bound last reported to the host, -1 before it is asked
};

}  // namespace qv::reader
