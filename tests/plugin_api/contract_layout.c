/* The plug-in contract headers seen by a C compiler, with nothing but plugin_api/ on the include
   path: each must stand alone as plain C, and the layouts and numbers a C plug-in sees are
   reported here for the C++ side to compare. */
#include "addfunc.h"
#include "aligner_api.h"
#include "button_ids.h"
#include "capacities.h"
#include "entry_barrier.h"
#include "entry_fault.h"
#include "export_filter.h"
#include "import_filter.h"
#include "qv_export.h"
#include "regexp_api.h"

#include <stddef.h>

#include "contract_layout.h"

/* Tabulates the struct sizes, member offsets and constants of the plug-in contract as the C
   compiler evaluates them, and hands the table to the C++ test. The initializers are worked out by
   this compiler from the headers, so a differing layout shows up as a differing number. Each name
   is the lookup key on the C++ side: it must be spelled the same there, and a fact added here
   needs its twin in that map. */
static const QvtContractFact kFacts[] = {
    {"sizeof(AddFuncParams)", sizeof(AddFuncParams)},
    {"offsetof(AddFuncParams, hwndEdit)", offsetof(AddFuncParams, hwndEdit)},
    {"offsetof(AddFuncParams, blockFirstPos)", offsetof(AddFuncParams, blockFirstPos)},
    {"offsetof(AddFuncParams, blockLastSeq)", offsetof(AddFuncParams, blockLastSeq)},
    {"offsetof(AddFuncParams, hwndClient)", offsetof(AddFuncParams, hwndClient)},
    {"offsetof(AddFuncParams, hwndStatusBar)", offsetof(AddFuncParams, hwndStatusBar)},
    {"offsetof(AddFuncParams, seqTexts)", offsetof(AddFuncParams, seqTexts)},
    {"offsetof(AddFuncParams, seqMarks)", offsetof(AddFuncParams, seqMarks)},
    {"offsetof(AddFuncParams, cursorPos)", offsetof(AddFuncParams, cursorPos)},
    {"offsetof(AddFuncParams, reserved)", offsetof(AddFuncParams, reserved)},
    {"sizeof(QvSaveOptions)", sizeof(QvSaveOptions)},
    {"offsetof(QvSaveOptions, seedLayout)", offsetof(QvSaveOptions, seedLayout)},
    {"offsetof(QvSaveOptions, warning)", offsetof(QvSaveOptions, warning)},
    {"QV_WM_CREATE", QV_WM_CREATE},
    {"QV_WM_DESTROY", QV_WM_DESTROY},
    {"QV_WM_SIZE", QV_WM_SIZE},
    {"QV_WM_CLOSE", QV_WM_CLOSE},
    {"QV_WM_KEYDOWN", QV_WM_KEYDOWN},
    {"QV_WM_COMMAND", QV_WM_COMMAND},
    {"QV_WM_MDIACTIVATE", QV_WM_MDIACTIVATE},
    {"QV_IDOK", QV_IDOK},
    {"QV_IDCANCEL", QV_IDCANCEL},
    {"QV_IDYES", QV_IDYES},
    {"QV_IDNO", QV_IDNO},
    {"QV_MB_YESNOCANCEL", QV_MB_YESNOCANCEL},
    {"QV_MB_ICONEXCLAMATION", QV_MB_ICONEXCLAMATION},
    {"QV_MAX_SEQ_COUNT", QV_MAX_SEQ_COUNT},
    {"QV_MAX_SEQ_LENGTH", QV_MAX_SEQ_LENGTH},
    {"QV_ENTRY_FAULT_NO_MEMORY", QV_ENTRY_FAULT_NO_MEMORY},
    {"QV_GETSEQ_ALL", QV_GETSEQ_ALL},
    {"QV_ADDFUNC_WINDOW_MODULE", QV_ADDFUNC_WINDOW_MODULE},
};

/* The length goes out through count because the caller gets only a pointer, from which the number
   of entries can't be recovered. It is written unconditionally, so count must not be null. */
const QvtContractFact* QvtContractFactsOfC(size_t* count)
{
    *count = sizeof kFacts / sizeof kFacts[0];
    /* The table has static storage, so the pointer stays valid for the whole run and the caller
       must not free it. */
    return kFacts;
}
