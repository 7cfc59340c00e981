/* The contract between the editor and its additional-function modules: the record the editor
   fills for a run, the entry names a module exports, and the entries' signatures. Plain C. */
#ifndef QV_ADDFUNC_H
#define QV_ADDFUNC_H

#include "qv_export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The record the host fills and hands to AddFuncStart and AddFuncWndStart.

   Rows and positions are 0-based. The block is the document's selection, normalised by the
   host: blockFirstPos <= blockEndPos (end exclusive) and blockFirstSeq <= blockLastSeq
   (inclusive); all four are -1 when there is no selection.

   Memory: the host allocates every list and every text with malloc/calloc and frees them all
   after AddFuncStart returns (or right after a window module's window was created).
   - seqTexts: one NUL-terminated text per row in document order (the row's letters, gaps
     included); the element after the last row is NULL, and the list has one spare element
     after that terminator.
   - seqNames: the same for the rows' names.
   - seqMarks: each row's mark flag (non-zero = marked); the element after the last row is -1.
   The number of rows is not passed: it is the first index at which seqTexts or seqNames holds
   NULL.

   What a level-1 module may change before returning a positive result: the text of any row
   (a module that grows a text uses realloc and stores the new pointer in the list); the order
   of the elements of seqTexts, seqNames and seqMarks (moving the three alike moves whole rows);
   the mark values; the four block fields; cursorPos and cursorSeq. It never changes the number
   of rows and never stores NULL among the first n elements. The host then copies back, row by
   row, letters, names and marks, the block as the new selection and the cursor. */
typedef struct AddFuncParams {
    QvWindow hwndEdit;      /* editor window of the document; owner for the module's dialogs */
    int blockFirstPos;      /* first column of the block, or -1 without a selection */
    int blockFirstSeq;      /* first row of the block */
    int blockEndPos;        /* column just behind the block */
    int blockLastSeq;       /* last row of the block, inclusive */
    QvWindow hwndClient;    /* the frame's MDI area */
    QvWindow hwndFrame;     /* the frame window */
    QvWindow hwndToolbar;   /* the toolbar */
    QvWindow hwndStatusBar; /* the status bar */
    char** seqTexts;        /* letters of each row, NULL after the last */
    char** seqNames;        /* name of each row, NULL after the last */
    int* seqMarks;          /* mark flag of each row, -1 after the last */
    int cursorPos;          /* the document's cursor column (nCurPos) */
    int cursorSeq;          /* the document's cursor row (nCurSeq) */
    int reserved;           /* always 0 */
} AddFuncParams;

/* Complexity levels returned by AddFuncComplexityLevel. */
enum { QV_ADDFUNC_DIALOG_MODULE = 1, QV_ADDFUNC_WINDOW_MODULE = 2 };

/* AddFuncWndStart's answer when the module declines to open a window (no message). */
#define QV_ADDFUNC_DECLINED (-1L)

/* The host's Print Setup choice, for modules that print: properties of the application object
   holding the printer name (QString) and the page layout (QPageLayout). A module gives them to
   its QPrinter before showing the print dialog; they are absent until the user chose. */
#define QV_PRINTER_NAME_PROPERTY "quiravoPrinterName"
#define QV_PAGE_LAYOUT_PROPERTY "quiravoPageLayout"

/* Entry names, looked up as written (a host falls back to the upper-case spelling). */
#define QV_ADDFUNC_SHORT_DESCRIPTION "AddFuncShortDescription" /* needed: marks a module */
#define QV_ADDFUNC_LONG_DESCRIPTION "AddFuncLongDescription"   /* optional: empty when missing */
#define QV_ADDFUNC_MENU_NAME "AddFuncMenuName"                 /* optional: empty when missing */
#define QV_ADDFUNC_SHORTCUT_KEY "AddFuncShortCutKey"           /* optional: no shortcut */
#define QV_ADDFUNC_COMPLEXITY_LEVEL "AddFuncComplexityLevel"   /* needed to run */
#define QV_ADDFUNC_START "AddFuncStart"                        /* level 1 */
#define QV_ADDFUNC_WND_START "AddFuncWndStart"                 /* level 2 */
#define QV_ADDFUNC_WND_PROC "AddFuncWndProc"                   /* level 2 */

/* Texts returned by the description entries stay valid while the library is loaded; the host
   copies them at once and never frees them. The shortcut text ends in the key's character and
   contains "Alt", "Shift" and "Ctrl" for the modifiers to hold, e.g. "Ctrl+2". */
typedef const char* (*AddFuncShortDescriptionFn)(void);
typedef const char* (*AddFuncLongDescriptionFn)(void);
typedef const char* (*AddFuncMenuNameFn)(void);
typedef const char* (*AddFuncShortCutKeyFn)(void);

/* 1: dialog module (AddFuncStart); 2: window module (AddFuncWndStart + AddFuncWndProc);
   below 1: invalid; above 2: nothing happens. */
typedef int (*AddFuncComplexityLevelFn)(void);

/* Runs a dialog module to completion. Below 0: invalid module (the host reports it);
   0: nothing changed; above 0: the host copies the record's rows, block and cursor back. */
typedef int (*AddFuncStartFn)(AddFuncParams* params);

/* Prepares a window module. 0: invalid module; QV_ADDFUNC_DECLINED: no window, no message;
   any other value is the instance value passed back with every window message. The module
   copies all it needs from the record now: the host frees it once the window exists. */
typedef long (*AddFuncWndStartFn)(AddFuncParams* params);

/* The messages a window module's AddFuncWndProc receives, with the old platform's numbers. */
enum {
    QV_WM_CREATE = 0x0001,
    QV_WM_DESTROY = 0x0002,
    QV_WM_SIZE = 0x0005,
    QV_WM_CLOSE = 0x0010,
    QV_WM_KEYDOWN = 0x0100,
    QV_WM_COMMAND = 0x0111,
    QV_WM_MDIACTIVATE = 0x0222
};

/* Receives every message of the module's window (QV_WM_*). hwnd is the QWidget* of the MDI
   child. 0 means handled; anything else passes the
   message on to the default processing. On destroy the module frees its instance. */
typedef long (*AddFuncWndProcFn)(QvWindow hwnd, int message, int wParam, long lParam,
                                 long instance);

#ifdef __cplusplus
}
#endif

#endif
