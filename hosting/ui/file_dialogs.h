// The hosting file dialogs: "Open Sequences" and "Add Sequence from" (each with its own
// remembered directory) and Save As, all with the file types of the settings file.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "filter_entries.h"

class QWidget;

namespace qv {

// "key (pattern)" name filters for QFileDialog, one per offered type, in order.
QStringList NameFilters(const std::vector<FilterEntry>& types);

// "All sequence files (...)": every pattern of the types, then those of extra ("*.txt;*.seq"),
// each once, in order.
QString AllSequenceFilesFilter(const std::vector<FilterEntry>& types,
                               const std::string& extra = {});

// Open dialog titled "Open Sequences": "All sequence files" (selected), the [OpenSequences]
// types, then "All files (*)"; it starts in the directory of the file last chosen here. The
// type only filters the listing. 1 with fileName set, -1 cancelled.
int ChooseOpenFile(QWidget* owner, const std::string& settingsPath, QString& fileName);

// The same dialog titled "Add Sequence from", with a directory memory of its own.
int ChooseAddFile(QWidget* owner, const std::string& settingsPath, QString& fileName);

// Save As over the [SaveSequences] types: the selected name filter's place gives the key
// index of the chosen type. 1 with both set, -1 cancelled or no types. With [FileDialogs]
// SaveAsNaming=1 the dialog starts in the folder of documentName with its name and the type
// that name matches, and a name typed without an extension gets the chosen type's (the
// document's own when the type has it, else the type's first), the user asked before such a
// file is replaced; otherwise (the settings say nothing) it starts in the current folder with
// the first type and takes the name as typed.
int ChooseSaveFile(QWidget* owner, const std::string& settingsPath, QString& fileName,
                   int& keyIndex, const QString& documentName = {});

}  // namespace qv
