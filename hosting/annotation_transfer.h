// Carrying a file's annotation lines between the filters' channel text and the document, on
// open and on save.
#pragma once

#include <string>
#include <vector>

#include "alignment_doc.h"
#include "import_session.h"

namespace qv {

// Gives the document the lines the filter handed over with its rows.
void GiveFileAnnotations(const ImportedSeqs& seqs, AlignmentDoc& doc);

// Gives rows first.. of the document the lines of the added file's rows, and says (message
// 7390) how many of the file's own alignment lines were left out.
void GiveAddedAnnotations(const HostEnv& env, const std::string& fileName, const ImportedSeqs& seqs,
                          AlignmentDoc& doc, int first);

// The document's lines as a save hands them to the filter.
struct SaveAnnotations {
    std::string alignment;              // the alignment's lines (empty for none)
    std::vector<std::string> rows;      // each row's lines
    std::vector<const char*> rowTexts;  // parallel to the letters: null for a row without
    int lineCount = 0;                  // every line of either kind
    std::string firstLine;              // the first of them as the file would show it
    bool Empty() const { return lineCount == 0; }
};
SaveAnnotations AnnotationsToSave(const AlignmentDoc& doc);
// The lines an import handed over, for a save of its rows as they were read.
SaveAnnotations AnnotationsToSave(const ImportedSeqs& seqs);

// The note of a save whose filter wrote none of the lines: "annotation lines left out: 3
// (first "#=GC SS_cons")".
std::string LeftOutNote(const SaveAnnotations& a);

}  // namespace qv
