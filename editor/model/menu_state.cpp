// Menu states as a pure function of the document.
#include "menu_state.h"

namespace qv {

// Computes the enabled and checked flags for a command id from the document's present state and
// the clipboard flag, changing nothing. Shared conditions are worked out once, then the switch
// combines them. With no rows, last is -1, so no mouse row is valid and no row is read.
MenuState StateOf(const AlignmentDoc& doc, int id, bool clipboardHasText)
{
    bool rows = doc.HasRows();
    bool group = doc.bGroupMode();
    int last = doc.nSeqCount() - 1;
    int mouse = doc.nMouseSeq();
    bool mouseValid = mouse >= 0 && mouse <= last;
    switch (id) {
    case 1140: return {doc.bCanUndo(), false};
    case 1148: return {doc.bCanRedo(), false};
    case 1141:
    case 1144: return {rows && doc.HasSelection(), false};
    case 1143: return {rows && clipboardHasText, false};
    case 1151:
        // The range test must stand before Entry, since && stops at the first false part and so
        // keeps a stray cursor from being used as an index.
        return {rows && !group, rows && doc.nCurSeq() >= 0 && doc.nCurSeq() <= last &&
                                    doc.Entry(doc.nCurSeq()).bMarked};
    case 1152:
    case 1153:
    case 1154:
    case 1155: return {rows && !group, false};
    case 1161: return {rows && doc.MarkedCount() > 0, group};
    case 1162: return {true, false};
    case 1164:
    case 1165:
    case 1166:
    case 1167:
    case 1168: return {rows, false};
    case 1401:
    // With 5 rows, mouse row 0 disables this pair and mouse row 4 disables the next one.
    case 1403: return {mouseValid && !group && mouse > 0, false};
    case 1402:
    case 1404: return {mouseValid && !group && mouse < last, false};
    case 1405: return {mouseValid, mouseValid && doc.Entry(mouse).bMarked};
    case 1171:
    case 1172:
    case 1173:
    case 1174:
    case 1175: return {rows && doc.HasSelection(), false};
    case 1176:
    case 1177:
    case 1178: return {rows, false};
    case 1179:
    case 1410:
    case 1411: return {doc.nSeqCount() > 1, false};
    case 1406: return {mouseValid, false};
    default: return {false, false};
    }
}

}  // namespace qv
