// Opening a file as a new document: the [OpenSequences] check, the filters, the recent-files
// list. The caller (the frame, or the command-line tool) puts the document on screen or uses it.
#pragma once

#include <memory>
#include <string>

#include "alignment_doc.h"
#include "host_env.h"
#include "import_session.h"
#include "outcome.h"

namespace qv {

// Import modes handed to the filters: 0 asks with the filter's list, 2 takes every sequence.
enum : int { OpenAsk = 0, OpenAll = 2 };

// Imports fileName through the filters and records it in the recent-files list on success.
// Done when the lists are ready, Cancelled when there is nothing to open, Failed otherwise
// (see ImportViaFilters).
Outcome OpenViaFilters(const HostEnv& env, const std::string& fileName, int mode,
                       ImportedSeqs& out);

// Message 7073 when the filter offered more sequences than were kept (a document holds at
// most MaxSeqCount rows): said before the window opens, since saving over the file would
// lose the rest.
void ReportLeftOut(const HostEnv& env, const std::string& fileName, int offered, int kept);

// A new document over imported sequences; its rows read the letters and names from the
// import's blocks, which it keeps. It takes the display switches, colour scheme and undo
// depth of the settings, so the editor and quiravo-cli build the same document.
std::unique_ptr<AlignmentDoc> DocumentOf(std::shared_ptr<ImportedSeqs> seqs,
                                         const std::string& fileName,
                                         const std::string& settingsPath);

struct OpenResult {
    Outcome result = OutcomeFailed;     // as OpenViaFilters; Failed also for 7034
    std::string fileName;               // the absolute name the document carries
    std::unique_ptr<AlignmentDoc> doc;  // set when result is Done
};

// Opens a file by name (dialog, command line, dropped file, recent-files entry). The name
// keeps its case; a relative name is made absolute against the current directory before
// anything else, so the recent-files list and the window title hold the same full name.
// Without [OpenSequences] keys: message 7034 and Failed.
OpenResult OpenDocument(const HostEnv& env, const std::string& fileName, int mode);

// Starts making the letter block for opening every sequence of fileName (an absolute name),
// for the program's start: the first OpenDocument of that name with OpenAll takes it, so
// the clearing of its memory runs while the window is built. A later call, or an
// OpenDocument of another file, drops it. Does nothing for a small file.
void PrepareOpen(const std::string& fileName);

}  // namespace qv
