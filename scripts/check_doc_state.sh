#!/bin/sh
# Fails when code outside editor/model writes the document's state or tidies it up after an
# edit (cutting, recalculating lengths, padding); the document does that itself in EndEdit.
# Usage: scripts/check_doc_state.sh [source-dir]
root=${1:-$(dirname "$0")/..}
cd "$root" || exit 2
status=0
fields='nCurPos|nCurSeq|nSelStartPos|nSelStartSeq|nSelEndPos|nSelEndSeq|nUndoCurPos|nUndoCurSeq|nMousePos|nMouseSeq|bColouring|bViewDiff|bOnlyUpper|bDeleteEnable|bInsertEnable|bAddGaps|bShowConsensus|aLetterColour|sSchemeName|sFileName'
code_dirs='editor hosting cli output shell util filters extras similarity tests bench fuzz'
sources() {
  find $code_dirs -path editor/model -prune -o \( -name '*.cpp' -o -name '*.h' \) -print 2>/dev/null
}
report() {
  if [ -n "$2" ]; then
    echo "$1:"
    echo "$2"
    status=1
  fi
}
# tests/model/doc_state_test.cpp holds such writes as probes that must not compile.
report "document state written outside editor/model" "$(sources | \
  grep -v '^tests/model/doc_state_test.cpp$' | xargs grep -nE \
  "(\.|->)($fields)(\(\))?(\[[^]]*\])?[[:space:]]*([-+*/|&^]?=[^=]|\+\+|--)" 2>/dev/null)"
report "tidy-up calls outside editor/model" "$(sources | grep -v '^tests/model/' | xargs grep -nE \
  '\b(RecalcMaxLength|CutToCapacity|PadRows|ClampCursor|EditLetters)[[:space:]]*\(' 2>/dev/null)"
# The editor asks for even end gaps after commands that may bring rows in without an edit of
# the document (a cancelled add, a copy, new preferences); nowhere else outside the model.
report "end gaps evened outside the editor's commands" "$(sources | grep -vE \
  '^(tests/model/|bench/model/|editor/ui/edit_window_input.cpp$)' | xargs grep -nE \
  '\bTrimCommonEndGaps[[:space:]]*\(' 2>/dev/null)"
[ $status -eq 0 ] && echo "document state is written only by editor/model"
exit $status
