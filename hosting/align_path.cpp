// The three modes of Mult Align and the put-back of the aligned texts.
#include "align_path.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "aligner_api.h"
#include "letters.h"
#include "plugin_guard.h"
#include "plugin_library.h"
#include "settings.h"

namespace qv {

namespace {

// malloc'd texts in a null-terminated list, freed whatever the library did with them.
class ExchangeList {
public:
    explicit ExchangeList(int n) : list_(static_cast<char**>(std::calloc(n + 1, sizeof(char*)))) {}
    ~ExchangeList()
    {
        if (!list_)
            return;
        for (char** p = list_; *p; ++p)
            std::free(*p);
        std::free(list_);
    }
    ExchangeList(const ExchangeList&) = delete;
    // After the library crashed the blocks may be freed or moved already: leave them be.
    void Abandon() { list_ = nullptr; }
    ExchangeList& operator=(const ExchangeList&) = delete;

    bool Ok() const { return list_ != nullptr; }
    bool Set(int i, const std::string& text)
    {
        list_[i] = static_cast<char*>(std::calloc(text.size() + 1, 1));
        if (!list_[i])
            return false;
        std::memcpy(list_[i], text.data(), text.size());
        return true;
    }
    char** Data() { return list_; }
    const char* At(int i) const { return list_[i]; }

private:
    char** list_;
};

// Loads the aligner named in the settings and has it align the list's n texts in place:
// Done with the texts aligned, Cancelled when the user stopped the aligner (nothing to say),
// Failed after the failure was reported.
Outcome RunAligner(const HostEnv& env, const std::string& libName, ExchangeList& list, int n,
                   int& result)
{
    PluginLibrary lib;
    if (!lib.Load(libName, env.programDir)) {
        env.Warn(MsgAlignFailed);
        return OutcomeFailed;
    }
    auto align = lib.EntryAs<DoClustalVVer2Fn>("DoClustalVVer2");
    if (!align) {
        env.Warn(MsgAlignFailed);
        return OutcomeFailed;
    }
    result = -1;
    char** const exchange = list.Data();
    if (!CallPlugin(env, lib, [&] { result = align(exchange); })) {
        list.Abandon();
        return OutcomeFailed;
    }
    // Nothing done (the user cancelled the aligner): the document stays as it is, unwarned.
    if (result == 0)
        return OutcomeCancelled;
    // A library that broke the list's shape gets no say over the document.
    bool intact = result != -1;
    for (int i = 0; intact && i < n; ++i)
        intact = list.At(i) != nullptr;
    if (!intact) {
        env.Warn(MsgAlignFailed);
        return OutcomeFailed;
    }
    return OutcomeDone;
}

std::string AlignerName(const HostEnv& env)
{
    return ReadSetting("MultAlign", "MultAlignName", env.settingsPath.c_str()).c_str();
}

}  // namespace

Outcome MultAlign(const HostEnv& env, AlignmentDoc& doc)
{
    const std::string libName = AlignerName(env);
    if (libName.empty() || !doc.HasRows()) {
        env.Warn(MsgAlignFailed);
        return OutcomeFailed;
    }
    doc.TakeUndoSnapshot();

    int r0 = 0, r1 = doc.nSeqCount() - 1, p0 = -1, p1 = -1;
    const bool region = doc.nSelStartPos() != -1;
    if (region) {
        r0 = std::clamp(std::min(doc.nSelStartSeq(), doc.nSelEndSeq()), 0, doc.nSeqCount() - 1);
        r1 = std::clamp(std::max(doc.nSelStartSeq(), doc.nSelEndSeq()), 0, doc.nSeqCount() - 1);
        p0 = std::min(doc.nSelStartPos(), doc.nSelEndPos());
        p1 = std::max(doc.nSelStartPos(), doc.nSelEndPos());
        if (p0 == p1)
            return OutcomeCancelled;
    } else if (doc.bGroupMode() && doc.nGroupCount() > 0) {
        r1 = std::min(doc.nGroupCount(), doc.nSeqCount()) - 1;
    }
    const int n = r1 - r0 + 1;

    ExchangeList list(n);
    if (!list.Ok()) {
        env.Warn(MsgAlignFailed);
        return OutcomeFailed;
    }
    for (int i = 0; i < n; ++i) {
        std::string text = doc.Entry(r0 + i).sLetters.str();
        if (region) {
            // Positions past a short row's end count as gaps, so every block is as wide
            // as the region.
            text.resize(std::max<size_t>(text.size(), p1), '-');
            text = text.substr(p0, p1 - p0);
        }
        if (!list.Set(i, text)) {
            env.Warn(MsgAlignFailed);
            return OutcomeFailed;
        }
    }

    int result = -1;
    if (const Outcome ran = RunAligner(env, libName, list, n, result); ran != OutcomeDone)
        return ran;

    // The new rows, built before any of them is put in, so a result that does not fit
    // leaves the document as it was.
    std::vector<std::string> rows(static_cast<size_t>(n));
    int width = 0;
    for (int i = 0; i < n; ++i) {
        const std::string_view aligned(list.At(i));
        if (!region) {
            rows[i] = aligned;
            continue;
        }
        std::string text = doc.Entry(r0 + i).sLetters.str();
        if (static_cast<int>(text.size()) < p0)
            text.resize(p0, '-');
        text.replace(p0, std::min<size_t>(p1 - p0, text.size() - p0), aligned);
        rows[i] = std::move(text);
        width = static_cast<int>(aligned.size());
    }
    // The capacity cut may drop end gaps, never residues: a result that would lose any is
    // refused.
    for (const std::string& text : rows)
        if (text.size() > static_cast<size_t>(MaxSeqLength) &&
            text.find_first_not_of(GapChar, MaxSeqLength) != std::string::npos) {
            env.Warn(MsgSeqTooLong);
            return OutcomeFailed;
        }
    for (int i = 0; i < n; ++i)
        doc.SetLetters(r0 + i, rows[i]);
    if (region) {
        // The larger position moves to the new right edge of the region.
        if (doc.nSelStartPos() > doc.nSelEndPos())
            doc.SetSelection(p0 + width, doc.nSelStartSeq(), doc.nSelEndPos(), doc.nSelEndSeq());
        else
            doc.SetSelection(doc.nSelStartPos(), doc.nSelStartSeq(), p0 + width, doc.nSelEndSeq());
    }
    doc.EndEdit(AlignmentDoc::EndGaps::Keep);  // the editor evens the ends after its command
    return OutcomeOfResult(result);
}

Outcome RealignSelection(const HostEnv& env, AlignmentDoc& doc)
{
    const std::vector<int> rows = doc.SelectionRows();
    if (rows.empty())
        return OutcomeCancelled;
    const std::string libName = AlignerName(env);
    if (libName.empty()) {
        env.Warn(MsgAlignFailed);
        return OutcomeFailed;
    }
    const Block b = doc.SelectedBlock();
    const int n = static_cast<int>(rows.size());
    ExchangeList list(n);
    if (!list.Ok()) {
        env.Warn(MsgAlignFailed);
        return OutcomeFailed;
    }
    for (int i = 0; i < n; ++i) {
        std::string text = doc.Entry(rows[static_cast<size_t>(i)]).sLetters.str();
        text.resize(std::max<size_t>(text.size(), static_cast<size_t>(b.p1)), GapChar);
        if (!list.Set(i,
                      text.substr(static_cast<size_t>(b.p0), static_cast<size_t>(b.p1 - b.p0)))) {
            env.Warn(MsgAlignFailed);
            return OutcomeFailed;
        }
    }
    int result = -1;
    if (const Outcome ran = RunAligner(env, libName, list, n, result); ran != OutcomeDone)
        return ran;
    std::vector<std::string> blocks;
    for (int i = 0; i < n; ++i)
        blocks.emplace_back(list.At(i));
    if (!doc.ReplaceSelectedBlock(blocks))
        return OutcomeFailed;
    return OutcomeOfResult(result);
}

}  // namespace qv
