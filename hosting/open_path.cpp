// Open by name: absolute name, filters, recent files, the new document.
#include "open_path.h"

#include "annotation_transfer.h"
#include "display_settings.h"
#include "filter_entries.h"
#include "input_file.h"
#include "letters.h"
#include "paths.h"
#include "recent_file_list.h"

namespace qv {

namespace {

// Turns a file name into a document: the name is made absolute, an import object is taken or
// created, the filters fill it, and the document is built over it. An import prepared ahead waits
// in one static slot, which each open empties, so it serves one open at most. The recent-files
// list changes only after a successful import.
struct PreparedImport {
    std::string fileName;
    std::shared_ptr<ImportedSeqs> seqs;
};

// One import prepared at start-up, waiting for its OpenDocument.
PreparedImport& Prepared()
{
    static PreparedImport prepared;
    return prepared;
}

// The prepared import when it is for this file and every sequence, else a new one; either
// way nothing stays prepared.
std::shared_ptr<ImportedSeqs> ImportFor(const std::string& fileName, int mode)
{
    PreparedImport taken = std::move(Prepared());
    // A moved-from string has an unspecified value, so the slot is reset explicitly.
    Prepared() = {};
    if (taken.seqs && taken.fileName == fileName && mode == OpenAll)
        return std::move(taken.seqs);
    return std::make_shared<ImportedSeqs>();
}

}  // namespace

void ReportLeftOut(const HostEnv& env, const std::string& fileName, int offered, int kept)
{
    if (offered <= kept)
        return;
    // With 12 offered and 10 kept, the message reports 2 lost.
    const std::string count = std::to_string(offered), most = std::to_string(MaxSeqCount),
                      lost = std::to_string(offered - kept);
    WarnWith(env, MsgSeqsLeftOut, fileName.c_str(), count.c_str(), most.c_str(), lost.c_str());
}

void PrepareOpen(const std::string& fileName)
{
    // Cleared before the size check, so a file that needs no block still drops the earlier import.
    Prepared() = {};
    const size_t bytes = PreparedBlockBytes(fileName);
    if (!bytes)
        return;
    auto seqs = std::make_shared<ImportedSeqs>();
    seqs->PrepareBlock(bytes);
    // ImportFor compares this name exactly with FullPath's result; a differently spelled name
    // loses the block.
    Prepared() = {fileName, std::move(seqs)};
}

Outcome OpenViaFilters(const HostEnv& env, const std::string& fileName, int mode, ImportedSeqs& out)
{
    ImportOffer offer;
    const Outcome r = OutcomeOfResult(
        ImportViaFilters(env, fileName, mode, MaxSeqCount, OpenMessages, out, &offer));
    if (r == OutcomeDone) {
        ReportLeftOut(env, fileName, offer.count, out.Count());
        UpdateRecentFiles(env.settingsPath, fileName);
    }
    return r;
}

std::unique_ptr<AlignmentDoc> DocumentOf(std::shared_ptr<ImportedSeqs> seqs,
                                         const std::string& fileName,
                                         const std::string& settingsPath)
{
    const auto letters = seqs->LetterList();
    const auto names = seqs->NameList();
    // A second reference, because seqs is moved into the document while the annotations are still
    // to be read.
    const std::shared_ptr<ImportedSeqs> imported = seqs;
    auto doc =
        std::make_unique<AlignmentDoc>(letters.data(), names.data(), fileName, std::move(seqs));
    if (imported->HasAnnotations())
        GiveFileAnnotations(*imported, *doc);
    ApplyDisplaySettings(*doc, settingsPath);
    return doc;
}

OpenResult OpenDocument(const HostEnv& env, const std::string& fileName, int mode)
{
    OpenResult res;
    res.fileName = FullPath(fileName);
    // Taken before the filter check, so even an open refused there uses up the prepared import.
    auto seqs = ImportFor(res.fileName, mode);
    if (FilterKeys(env.settingsPath, OpenSection).empty()) {
        env.Warn(MsgOpenFilterMissing);
        // The result keeps its initial Failed and carries no name.
        res.fileName.clear();
        return res;
    }
    res.result = OpenViaFilters(env, res.fileName, mode, *seqs);
    if (res.result == OutcomeDone)
        res.doc = DocumentOf(std::move(seqs), res.fileName, env.settingsPath);
    return res;
}

}  // namespace qv
