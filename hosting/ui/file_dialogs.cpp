// File dialogs of the hosting paths on QFileDialog.
#include "file_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "message_ids.h"
#include "settings.h"
#include "string_table.h"

#include <cstdlib>

namespace qv {

namespace {
// Asks the user for a file to open, add or save, offering the file types found in the settings.
// Opening and adding share one routine and differ in title and in which of these two directories
// they pass to it; both last as long as the program and change only when a file is accepted.
// Saving also turns the selected name filter back into the settings index that the export code
// needs, and remembers no directory.
QString openDir, addDir;

// Qt expects the patterns inside a filter's parentheses to be separated by spaces, so "*.a" and
// "*.b" become "*.a *.b".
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
        filters.prepend(AllSequenceFilesFilter(
            types, ReadSetting("FileDialogs", "OpenAlsoLists", settingsPath.c_str()).str()));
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
// The first extension of a type's patterns ("*.msf;*.gcg" gives "msf"), empty when the first
// pattern is not a plain "*.ext".
QString FirstExtension(const FilterEntry& type)
{
    const auto patterns = SplitPatterns(type.pattern);
    if (patterns.empty())
        return {};
    const QString p = QString::fromLocal8Bit(patterns.front().c_str());
    if (!p.startsWith(QLatin1String("*.")) || p.size() < 3 || p.indexOf(QLatin1Char('*'), 1) > 0 ||
        p.contains(QLatin1Char('?')))
        return {};
    return p.mid(2);
}

// The extension a name typed without one gets under type: the document's own when it is one
// of the type's ("globins.fasta" keeps .fasta under PEARSON), else the type's first.
QString SuffixFor(const FilterEntry& type, const QFileInfo& doc)
{
    const std::string docFile = doc.fileName().toLocal8Bit().toStdString();
    if (!docFile.empty() && !doc.suffix().isEmpty() && MatchesPattern(docFile, type.pattern))
        return doc.suffix();
    return FirstExtension(type);
}

// Save As in the document's folder under its name, with the type its name matches.
void StartAtDocument(QFileDialog& dlg, const std::vector<FilterEntry>& types,
                     const QStringList& filters, const QFileInfo& doc)
{
    if (doc.fileName().isEmpty())
        return;
    dlg.setDirectory(doc.absolutePath());
    const std::string docFile = doc.fileName().toLocal8Bit().toStdString();
    for (size_t i = 0; i < types.size(); ++i)
        if (MatchesPattern(docFile, types[i].pattern)) {
            dlg.selectNameFilter(filters[qsizetype(i)]);
            break;
        }
    dlg.selectFile(doc.fileName());
}

// A name typed without an extension gets the chosen type's; when a file of that name is
// there already the user is asked before it is replaced, as the dialog asks for a typed name.
// False when the user keeps the file.
bool AddTypeExtension(QWidget* owner, const FilterEntry& type, const QFileInfo& doc,
                      QString& fileName)
{
    const QString suffix =
        QFileInfo(fileName).suffix().isEmpty() ? SuffixFor(type, doc) : QString();
    if (suffix.isEmpty())
        return true;
    fileName += QLatin1Char('.') + suffix;
    if (!QFileInfo::exists(fileName))
        return true;
    const QString question = QString::fromStdString(
        LoadText(MsgReplaceFile, QFileInfo(fileName).fileName().toLocal8Bit().constData()).str());
    return QMessageBox::question(owner, QStringLiteral("Save As"), question,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace

QString AllSequenceFilesFilter(const std::vector<FilterEntry>& types, const std::string& extra)
{
    QStringList patterns;
    auto add = [&patterns](const std::string& list) {
        for (const auto& p : SplitPatterns(list)) {
            const QString pattern = QString::fromLocal8Bit(p.c_str());
            if (!patterns.contains(pattern))
                patterns << pattern;
        }
    };
    for (const auto& t : types)
        add(t.pattern);
    add(extra);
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
                   int& keyIndex, const QString& documentName)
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
    const bool naming =
        std::atoi(ReadSetting("FileDialogs", "SaveAsNaming", settingsPath.c_str()).c_str()) > 0;
    const QFileInfo doc(documentName);
    if (naming)
        StartAtDocument(dlg, types, filters, doc);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return -1;
    const int chosen = static_cast<int>(filters.indexOf(dlg.selectedNameFilter()));
    const FilterEntry& type = types[chosen < 0 ? 0 : chosen];
    fileName = dlg.selectedFiles().front();
    if (naming && !AddTypeExtension(owner, type, doc, fileName))
        return -1;
    keyIndex = type.keyIndex;
    return 1;
}

}  // namespace qv
