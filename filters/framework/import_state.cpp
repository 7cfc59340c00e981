// The import filter exports on top of the format hooks: opening, the entry scan, the choice
// of sequences and the queries, each reaching its entry through the offsets of the scan.
#include "import_state.h"

#include "filter_message.h"
#include "filter_ui_link.h"
#include "placeholder_text.h"
#include "reader_messages.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace qv::reader {

void ShowFormatMessage(const ReaderFormat& format, const char* text, void* owner)
{
    QvMessageBox(owner, format.Texts().caption, text, QV_MB_OK);
}

std::string MessageText(int id, const char* a1, const char* a2, const char* a3, const char* a4,
                        const char* a5)
{
    const char* args[5] = {a1, a2, a3, a4, a5};
    return ExpandPlaceholders(ReaderMessageText(id), args, 5);
}

void ShowFormatMessage(const ReaderFormat& format, int id, const char* a1, const char* a2,
                       const char* a3)
{
    ShowFormatMessage(format, MessageText(id, a1, a2, a3).c_str());
}

bool ImportState::RefusedForNul(std::uint64_t nul)
{
    if (nul == UINT64_MAX)
        return false;
    const std::string line = std::to_string(reader_.LineNumberAt(nul));
    ShowFormatMessage(format_, kMsgNulByte, fileName_.c_str(), line.c_str());
    FinishGetSeq();
    return true;
}

bool ImportState::RefusedForContents(ScanResult scan)
{
    std::string fault;
    if (format_.ContentFault(fileName_.c_str(), fault)) {
        ShowFormatMessage(format_, fault.c_str());
        return true;
    }
    if (scan == ScanResult::NotPositioned || scan_.entries.empty()) {
        const std::uint64_t size = reader_.Size();
        const std::string line = std::to_string(size ? reader_.LineNumberAt(size - 1) : 0);
        ShowFormatMessage(format_, kMsgNoSequences, fileName_.c_str(), line.c_str());
        return true;
    }
    if (chosen_.empty())
        return false;
    // Asked first: a format may note the entry at fault while it measures.
    const long longest = format_.MaxLength(reader_, scan_.entries, chosen_);
    const int empty = format_.EntryWithoutLetters(chosen_);
    if (empty >= 0 && static_cast<std::size_t>(empty) < scan_.entries.size()) {
        const EntryRef& e = scan_.entries[static_cast<std::size_t>(empty)];
        const std::string line = std::to_string(reader_.LineNumberAt(e.offset));
        ShowFormatMessage(format_, kMsgEntryWithoutLetters, e.name.c_str(), line.c_str(),
                          fileName_.c_str());
        return true;
    }
    if (longest <= 0) {
        ShowFormatMessage(format_, kMsgNoLetters, fileName_.c_str());
        return true;
    }
    return false;
}

int ImportState::IsValidFile(const char* fileName, void* /*owner*/)
{
    LineReader probe;
    if (!probe.Open(fileName))
        return 0;
    // The file tests look at the first lines only; a file without line ends is not read whole.
    probe.SetReadLimit(std::uint64_t(1) << 20);
    return format_.Accepts(probe) ? 1 : 0;
}

int ImportState::InitGetSeq(const char* fileName, void* owner, int mode)
{
    FinishGetSeq();
    if (!reader_.Open(fileName, format_.ReadsMappedFile() ? LineReader::Access::MapWhenPossible
                                                          : LineReader::Access::Buffered))
        return 0;
    fileName_ = fileName;
    mode_ = mode;
    format_.Reset();
    // A NUL would end a name or a row wherever the host takes it as text: looked for before
    // the scan unless the scan passes every byte.
    if (!format_.ScanFindsNul() && RefusedForNul(reader_.Census().firstNul))
        return 0;

    if (mode == 2) {
        open_ = true;
        const ScanResult r = format_.Scan(reader_, false, scan_);
        if (reader_.LineTooLong()) {
            // Not a sequence file: a failure the host reports, not an empty choice.
            FinishGetSeq();
            return -1;
        }
        if (RefusedForNul(scan_.firstNul))
            return 0;
        if (r == ScanResult::NoName) {
            ShowNoNameMessage(format_);
            return 0;
        }
        chosen_.resize(scan_.entries.size());
        for (std::size_t i = 0; i < chosen_.size(); ++i)
            chosen_[i] = static_cast<int>(i);
        return RefusedForContents(r) ? 0 : 1;
    }

    // The list dialog needs a running GUI application; without one it cannot be created.
    const filterui::Entries* ui = filterui::Companion();
    if (!ui || !ui->running()) {
        reader_.Close();
        return -1;
    }
    const ScanResult r = format_.Scan(reader_, true, scan_);
    if (reader_.LineTooLong()) {
        FinishGetSeq();
        return -1;
    }
    if (RefusedForNul(scan_.firstNul))
        return 0;
    if (r == ScanResult::NoName)
        ShowNoNameMessage(format_);
    else if (std::string fault; r == ScanResult::NotPositioned || scan_.entries.empty() ||
                                format_.ContentFault(fileName_.c_str(), fault)) {
        // Nothing to choose from: said about the file instead of an empty list.
        RefusedForContents(r);
        FinishGetSeq();
        return 0;
    }
    std::vector<const char*> names;
    names.reserve(scan_.listNames.size());
    for (const std::string& n : scan_.listNames)
        names.push_back(n.c_str());
    const FormatTexts& texts = format_.Texts();
    QvSeqListRequest request{};
    request.owner = owner;
    request.caption = texts.caption;
    request.aboutText = texts.aboutText;
    request.fileName = fileName_.c_str();
    request.names = names.data();
    request.count = static_cast<int>(names.size());
    request.scan = r == ScanResult::Complete ? QV_LIST_COMPLETE
                   : r == ScanResult::NoName ? QV_LIST_NO_NAME
                                             : QV_LIST_NOT_POSITIONED;
    request.single = mode & 1;
    request.describe = &ImportState::DescribeEntry;
    request.context = this;
    std::vector<int> chosen(names.size());
    const int n = ui->chooseSequences(&request, chosen.data());
    chosen.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    chosen_ = std::move(chosen);
    description_.clear();
    open_ = true;
    if (chosen_.empty())
        return 0;
    return RefusedForContents(r) ? 0 : 1;
}

const char* ImportState::DescribeEntry(void* context, int index)
{
    auto* self = static_cast<ImportState*>(context);
    if (index < 0 || index >= static_cast<int>(self->scan_.entries.size()))
        return nullptr;
    try {
        std::string text;
        if (!self->format_.Description(self->reader_, self->scan_.entries, index, text))
            return nullptr;
        self->description_ = std::move(text);
        return self->description_.c_str();
    } catch (...) {
        // Nothing may cross into the dialog's library; the shown description stays.
        return nullptr;
    }
}

int ImportState::GetSeqNumSeqs() const
{
    return open_ ? static_cast<int>(chosen_.size()) : 0;
}

int ImportState::EntryOf(int seqNum) const
{
    if (!open_ || chosen_.empty())
        return -1;
    const int k = std::clamp(seqNum, 1, static_cast<int>(chosen_.size()));
    const int e = chosen_[k - 1];
    return e >= 0 && e < static_cast<int>(scan_.entries.size()) ? e : -1;
}

long ImportState::GetSeqMaxLength()
{
    if (!open_ || chosen_.empty())
        return 0;
    maxLength_ = std::max(0L, format_.MaxLength(reader_, scan_.entries, chosen_));
    return maxLength_;
}

const char* ImportState::GetSeqNameByNum(int seqNum)
{
    nameBuffer_.clear();
    const int e = EntryOf(seqNum);
    if (e >= 0)
        nameBuffer_.assign(scan_.entries[e].name, 0, 80);  // in place: no string per call
    return nameBuffer_.c_str();
}

const char* ImportState::GetSeqFullNameByNum(int seqNum) const
{
    const int e = EntryOf(seqNum);
    return e >= 0 ? scan_.entries[e].name.c_str() : "";
}

int ImportState::GetSeqByNum(int seqNum, char* buffer)
{
    const int e = EntryOf(seqNum);
    if (!buffer)
        return 0;
    buffer[0] = '\0';
    if (e < 0)
        return 0;
    letters_.clear();
    if (!format_.Letters(reader_, scan_.entries, e, letters_))
        return 0;
    // The host sized its buffer from the reported bound; never write past it.
    std::size_t n = letters_.size();
    if (maxLength_ >= 0)
        n = std::min(n, static_cast<std::size_t>(maxLength_));
    std::memcpy(buffer, letters_.data(), n);
    buffer[n] = '\0';
    return 1;
}

const char* ImportState::GetAlignmentAnnotations()
{
    alignmentAnnotations_.clear();
    if (open_)
        format_.AlignmentAnnotations(chosen_, alignmentAnnotations_);
    return alignmentAnnotations_.c_str();
}

const char* ImportState::GetSeqAnnotationsByNum(int seqNum)
{
    seqAnnotations_.clear();
    const int e = EntryOf(seqNum);
    if (e >= 0)
        format_.EntryAnnotations(e, seqAnnotations_);
    return seqAnnotations_.c_str();
}

int ImportState::FinishGetSeq()
{
    reader_.Close();
    open_ = false;
    fileName_.clear();
    scan_ = ScanOutput{};
    chosen_.clear();
    chosen_.shrink_to_fit();
    letters_.clear();
    letters_.shrink_to_fit();
    alignmentAnnotations_.clear();
    seqAnnotations_.clear();
    maxLength_ = -1;
    format_.Reset();
    return 1;
}

}  // namespace qv::reader
