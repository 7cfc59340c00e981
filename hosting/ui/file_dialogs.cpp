// File dialogs of the hosting paths on QFileDialog.
#include "file_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>

namespace qv {

namespace {
QString openDir, addDir;

QString PatternsForDialog(const std::string& pattern)
{
    QStringList parts;
    for (const auto& p : SplitPatterns(pattern))
        parts << QString::fromLocal8Bit(p.c_str());
    return parts.join(' ');
}

int ChooseExisting(QWidget* owner, const std::string& settingsPath, const QString& title,
                   QString& rememberedDir, QString& fileName)
{
    const auto types = DialogFileTypes(settingsPath, OpenSection);
    QFileDialog dlg(owner, title, rememberedDir);
    dlg.setObjectName("OpenSequencesDialog");
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    QStringList filters = NameFilters(types);
    if (!filters.isEmpty()) {
        // Every sequence file first (the filters try it in settings order, whatever the type
        // shown), each type on its own, then every file.
        filters.prepend(AllSequenceFilesFilter(types));
        filters.append(QStringLiteral("All files (*)"));
        dlg.setNameFilters(filters);
        dlg.selectNameFilter(filters.front());
    }
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return -1;
    fileName = dlg.selectedFiles().front();
    rememberedDir = QFileInfo(fileName).absolutePath();
    return 1;
}
}  // namespace

QString AllSequenceFilesFilter(const std::vector<FilterEntry>& types)
{
    QStringList patterns;
    for (const auto& t : types)
        for (const auto& p : SplitPatterns(t.pattern)) {
            const QString pattern = QString::fromLocal8Bit(p.c_str());
            if (!patterns.contains(pattern))
                patterns << pattern;
        }
    return QStringLiteral("All sequence files (") + patterns.join(' ') + ")";
}

QStringList NameFilters(const std::vector<FilterEntry>& types)
{
    QStringList out;
    for (const auto& t : types)
        out << QString::fromLocal8Bit(t.key.c_str()) + " (" + PatternsForDialog(t.pattern) + ")";
    return out;
}

int ChooseOpenFile(QWidget* owner, const std::string& settingsPath, QString& fileName)
{
    return ChooseExisting(owner, settingsPath, "Open Sequences", openDir, fileName);
}

int ChooseAddFile(QWidget* owner, const std::string& settingsPath, QString& fileName)
{
    return ChooseExisting(owner, settingsPath, "Add Sequence from", addDir, fileName);
}

int ChooseSaveFile(QWidget* owner, const std::string& settingsPath, QString& fileName,
                   int& keyIndex)
{
    const auto types = DialogFileTypes(settingsPath, SaveSection);
    if (types.empty())
        return -1;
    QFileDialog dlg(owner);
    dlg.setObjectName("SaveSequencesDialog");
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    const QStringList filters = NameFilters(types);
    dlg.setNameFilters(filters);
    dlg.selectNameFilter(filters.front());
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return -1;
    const int chosen = static_cast<int>(filters.indexOf(dlg.selectedNameFilter()));
    fileName = dlg.selectedFiles().front();
    keyIndex = types[chosen < 0 ? 0 : chosen].keyIndex;
    return 1;
}

}  // namespace qv
