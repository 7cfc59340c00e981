// Save through an export filter, with the message orders a failed save shows.
#include "save_path.h"

#include "export_filter.h"
#include "filter_entries.h"
#include "import_session.h"
#include "input_file.h"
#include "plugin_guard.h"
#include "plugin_library.h"
#include "settings.h"

#include <filesystem>
#include <strings.h>

namespace qv {

namespace {

Outcome Failed(const HostEnv& env, int firstMessage, const std::string& detail = {})
{
    if (firstMessage)
        env.Warn(firstMessage, detail);
    env.Warn(MsgWriteError);
    return OutcomeFailed;
}

}  // namespace

Outcome SaveThroughFilter(const HostEnv& env, const std::string& fileName, int keyIndex,
                          char* const* letters, char* const* names,
                          const SaveAnnotations* annotations)
{
    // No writer writes gzip: plain text is never put under a name that promises it.
    if (RefuseCompressedTarget(env, fileName))
        return OutcomeFailed;
    const auto entries = FilterEntries(env.settingsPath, SaveSection);
    if (keyIndex < 0 || keyIndex >= static_cast<int>(entries.size()))
        return Failed(env, MsgSaveFilterMissing);
    const FilterEntry& e = entries[keyIndex];

    BusyScope busy(env, MsgSaving);
    PluginLibrary lib;
    if (!lib.Load(e.hasComma ? e.library : e.value, env.programDir))
        return Failed(env, MsgSaveFilterMissing, PluginLibrary::Error());
    auto isValid = lib.EntryAs<QvIsValidSaveSeqDLLFn>(QV_EXPORT_ENTRY_ISVALID);
    auto save = lib.EntryAs<QvSaveSeqsToFileFn>(QV_EXPORT_ENTRY_SAVE);
    int valid = 0;
    if (isValid && !CallPlugin(env, lib, [&] { valid = isValid(); }))
        return Failed(env, 0);
    if (valid == 0 || !save)
        return Failed(env, MsgSaveFilterInvalid);
    // A filter that crashes part way has not replaced the file: it writes beside it and
    // renames only a complete file over it. A filter with the newer entry gets the layout of
    // [SaveFormat] Layout (Seed: the older line ends and layouts) and tells back what it had
    // to change, which is shown here once.
    auto saveEx = lib.EntryAs<QvSaveSeqsToFileExFn>(QV_EXPORT_ENTRY_SAVE_EX);
    QvSaveOptions options{};
    options.structSize = sizeof options;
    options.seedLayout =
        ReadSetting("SaveFormat", "Layout", env.settingsPath.c_str()).str() == "Seed";
    const bool withLines = annotations && !annotations->Empty();
    if (withLines) {
        options.alignmentAnnotations = annotations->alignment.c_str();
        options.rowAnnotations = annotations->rowTexts.data();
    }
    int saved = 0;
    if (!CallPlugin(env, lib, [&] {
            saved = saveEx ? saveEx(env.frame, fileName.c_str(), letters, names, &options)
                           : save(env.frame, fileName.c_str(), letters, names);
        }))
        return Failed(env, 0);
    // The filter has said what failed and why; the filter itself is fine.
    if (saved == 0)
        return Failed(env, 0);
    options.warning[sizeof options.warning - 1] = '\0';
    std::string changes = options.warning;
    if (withLines && !options.annotationsWritten)
        changes += (changes.empty() ? "" : "; ") + LeftOutNote(*annotations);
    if (!changes.empty() && env.sink)
        env.sink->Message(MessageKind::Warning, 0, 0, DlgOk,
                          fileName + ": written with changes: " + changes);
    return OutcomeDone;
}

Outcome SaveDocument(const HostEnv& env, const std::string& fileName, AlignmentDoc& doc,
                     int keyIndex)
{
    const int n = doc.nSeqCount();
    std::vector<std::string> texts;
    texts.reserve(static_cast<size_t>(n) * 2);
    std::vector<char*> letters, names;
    letters.reserve(n + 1);
    names.reserve(n + 1);
    for (int i = 0; i < n; ++i) {
        texts.push_back(doc.Entry(i).sLetters.str());
        texts.push_back(doc.Entry(i).sName.str());
    }
    for (int i = 0; i < n; ++i) {
        letters.push_back(texts[2 * i].data());
        names.push_back(texts[2 * i + 1].data());
    }
    letters.push_back(nullptr);
    names.push_back(nullptr);
    const SaveAnnotations lines = AnnotationsToSave(doc);
    const Outcome r =
        SaveThroughFilter(env, fileName, keyIndex, letters.data(), names.data(), &lines);
    if (r == OutcomeDone)
        doc.TakeSavedSnapshot();
    return r;
}

int OwnFormatKeyIndex(const HostEnv& env, const std::string& fileName)
{
    std::error_code ec;
    if (fileName.empty() || !std::filesystem::is_regular_file(fileName, ec))
        return -1;
    // No writer writes gzip: such a file is saved under a new name.
    if (fileName.size() > 3 && strcasecmp(fileName.c_str() + fileName.size() - 3, ".gz") == 0)
        return -1;
    const std::string key = AcceptingFilterKey(env, fileName);
    if (key.empty())
        return -1;
    for (const FilterEntry& e : FilterEntries(env.settingsPath, SaveSection))
        if (e.hasComma && strcasecmp(e.key.c_str(), key.c_str()) == 0)
            return e.keyIndex;
    return -1;
}

}  // namespace qv
