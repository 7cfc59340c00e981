// Open by name: absolute name, filters, recent files, the new document.
#include "open_path.h"

#include "filter_entries.h"
#include "letters.h"
#include "paths.h"
#include "recent_file_list.h"

namespace qv {

int OpenViaFilters(const HostEnv& env, const std::string& fileName, int mode, ImportedSeqs& out)
{
    const int r = ImportViaFilters(env, fileName, mode, MaxSeqCount, OpenMessages, out);
    if (r == 1)
        UpdateRecentFiles(env.settingsPath, fileName);
    return r;
}

std::unique_ptr<AlignmentDoc> DocumentOf(std::shared_ptr<ImportedSeqs> seqs,
                                         const std::string& fileName)
{
    const auto letters = seqs->LetterList();
    const auto names = seqs->NameList();
    return std::make_unique<AlignmentDoc>(letters.data(), names.data(), fileName, std::move(seqs));
}

OpenResult OpenDocument(const HostEnv& env, const std::string& fileName, int mode)
{
    OpenResult res;
    if (FilterKeys(env.settingsPath, OpenSection).empty()) {
        env.Warn(MsgOpenFilterMissing);
        return res;
    }
    res.fileName = FullPath(fileName);
    auto seqs = std::make_shared<ImportedSeqs>();
    res.result = OpenViaFilters(env, res.fileName, mode, *seqs);
    if (res.result == 1)
        res.doc = DocumentOf(std::move(seqs), res.fileName);
    return res;
}

} // namespace qv
