// Find Next: searches the letters of a document for a text or a regular expression, row by
// row from the cursor, and selects the occurrence it finds.
#pragma once

#include "regexp_api.h"

#include <string>
#include <string_view>

namespace qv {

class AlignmentDoc;

struct FindOptions {
    bool forward = true;
    bool allRows = true;     // scope All; false: This Seq
    bool fromCursor = true;  // origin From Cursor; false: Entire Scope
    bool regularExpression = false;
    bool ignoreGaps = false;
};

// The two entries of the regular-expression library; both null when it is not loaded. The
// optional ones are used when the library has them: the first tells where a pattern is
// invalid, the second searches a part of a row without a copy.
struct RegexEntries {
    SetExpressionFn setExpression = nullptr;
    FindExpressionFn findExpression = nullptr;
    SetExpressionReportingFn setExpressionReporting = nullptr;
    FindExpressionInFn findExpressionIn = nullptr;
    bool Loaded() const { return setExpression && findExpression; }
};

// An occurrence: row and columns start .. end - 1. When nothing was found because the
// regular expression does not compile, invalidExpression is set, with the 0-based offset in
// the expression where it fails and the library's reason when the library reports them
// (otherwise -1 and empty).
struct FindHit {
    bool found = false;
    int row = -1, start = -1, end = -1;
    bool invalidExpression = false;
    int errorOffset = -1;
    std::string errorText;
};

// Where the search text occurs next, without changing the document. The plain search is
// case-insensitive; a regular expression is handed to the library as typed. An empty search
// text, or a regular expression without a loaded library, finds nothing.
FindHit FindInDoc(const AlignmentDoc& doc, std::string_view searchText, const FindOptions& opt,
                  const RegexEntries& regex = {});

// FindInDoc, then on success selects the occurrence and puts the cursor on its first column.
// Returns 1 when found, 0 otherwise (the caller reports it, with what result tells).
int FindNext(AlignmentDoc& doc, std::string_view searchText, const FindOptions& opt,
             const RegexEntries& regex = {}, FindHit* result = nullptr);

}  // namespace qv
