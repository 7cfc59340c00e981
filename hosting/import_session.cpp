// The probe over [OpenSequences] and the import filter calls in their fixed order.
#include "import_session.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "filter_entries.h"
#include "import_filter.h"
#include "letters.h"
#include "plugin_library.h"

namespace qv {

bool LongestLengthAccepted(long maxLength)
{
    return static_cast<double>(maxLength) * 1.3 <= 32767.0;
}

namespace {

// Finds the filter that accepts fileName. Returns 1 with lib loaded, -1 with or without a
// message when the search ends.
int Probe(const HostEnv& env, const std::string& fileName, PluginLibrary& lib)
{
    for (const FilterEntry& e : FilterEntries(env.settingsPath, OpenSection)) {
        if (!e.hasComma)
            return -1;  // the end of the usable list: silent
        if (e.library.empty())
            continue;
        if (!lib.Load(e.library, env.programDir)) {
            env.Warn(MsgOpenFilterMissing);
            return -1;
        }
        auto isValidDll = lib.EntryAs<QvIsValidGetSeqDLLFn>("IsValidGetSeqDLL");
        auto isValidFile = lib.EntryAs<QvIsValidFileFn>("IsValidFile");
        if (!isValidDll || isValidDll() == 0 || !isValidFile) {
            env.Warn(MsgOpenFilterInvalid);
            return -1;
        }
        if (isValidFile(fileName.c_str(), env.frame) == 1)
            return 1;
        lib.Unload();
    }
    return -1;
}

int ReadSequences(const HostEnv& env, PluginLibrary& lib, const std::string& fileName, int mode,
                  int limit, const ImportMessages& msgs, ImportedSeqs& out)
{
    auto init = lib.EntryAs<QvInitGetSeqFn>("InitGetSeq");
    const int initResult = init ? init(fileName.c_str(), env.frame, mode) : -1;
    if (initResult == -1) {
        env.Warn(msgs.initFailed);
        return -1;
    }
    if (initResult == 0)
        return 0;

    BusyScope busy(env, MsgLoading);
    auto maxLengthFn = lib.EntryAs<QvGetSeqMaxLengthFn>("GetSeqMaxLength");
    const long maxLength = maxLengthFn ? maxLengthFn() : 0;
    if (maxLength <= 0) {
        env.Warn(msgs.laterFailed);
        return -1;
    }
    if (!LongestLengthAccepted(maxLength)) {
        env.Warn(MsgSeqTooLong);
        return -1;
    }
    auto numSeqs = lib.EntryAs<QvGetSeqNumSeqsFn>("GetSeqNumSeqs");
    const int count = numSeqs ? numSeqs() : 0;
    if (count <= 0) {
        env.Warn(msgs.laterFailed);
        return -1;
    }
    const int n = std::max(0, std::min({count, limit, MaxSeqCount}));

    auto byNum = lib.EntryAs<QvGetSeqByNumFn>("GetSeqByNum");
    if (!byNum) {
        env.Warn(msgs.laterFailed);
        return -1;
    }
    out.letters.clear();
    out.names.clear();
    out.letters.reserve(n);
    // One buffer for every call: the filter writes at most maxLength letters and a NUL.
    std::vector<char> buffer(static_cast<size_t>(maxLength) + 1);
    for (int i = 1; i <= n; ++i) {
        buffer[0] = '\0';
        byNum(i, buffer.data());
        buffer[maxLength] = '\0';
        const size_t len = ::strnlen(buffer.data(), MaxSeqLength);
        if (len == 0) {
            env.Warn(MsgFormatInvalid);
            return -1;
        }
        out.letters.emplace_back(buffer.data(), len);
    }
    auto nameByNum = lib.EntryAs<QvGetSeqNameByNumFn>("GetSeqNameByNum");
    if (!nameByNum) {
        env.Warn(msgs.laterFailed);
        return -1;
    }
    out.names.reserve(n);
    for (int i = 1; i <= n; ++i) {
        const char* name = nameByNum(i);
        if (!name || !*name) {
            env.Warn(MsgFormatInvalid);
            return -1;
        }
        out.names.emplace_back(name);
    }
    return 1;
}

} // namespace

int ImportViaFilters(const HostEnv& env, const std::string& fileName, int mode, int limit,
                     const ImportMessages& msgs, ImportedSeqs& out)
{
    PluginLibrary lib;
    if (Probe(env, fileName, lib) != 1)
        return -1;
    int result = ReadSequences(env, lib, fileName, mode, limit, msgs, out);
    if (result != 1) {
        out.letters.clear();
        out.names.clear();
    }
    if (auto finish = lib.EntryAs<QvFinishGetSeqFn>("FinishGetSeq"))
        finish();
    lib.Unload();
    return result;
}

} // namespace qv
