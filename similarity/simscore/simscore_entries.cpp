// The entries of the simscore additional-function module: its descriptions, its level, and
// the run that scores the host's rows and shows the result dialog.
#include <QApplication>
#include <cstdio>
#include <new>

#include "../core/scoring_session.h"
#include "addfunc.h"
#include "entry_barrier.h"
#include "module_texts.h"
#include "result_dialog.h"
#include "wait_cursor.h"

using namespace qv::sim;

QV_EXTERN_C QV_EXPORT const char* AddFuncShortDescription(void)
{
    return "Similarity on PAM250";
}

QV_EXTERN_C QV_EXPORT const char* AddFuncLongDescription(void)
{
    return "Sequence Similarity based on PAM250. Version 1.0 of the Quiravo similarity module; "
           "scores after Dayhoff, Schwartz and Orcutt (1978). Shortcut: Ctrl+2.";
}

QV_EXTERN_C QV_EXPORT const char* AddFuncMenuName(void)
{
    return "SimilPAM&250";
}

QV_EXTERN_C QV_EXPORT const char* AddFuncShortCutKey(void)
{
    return "Ctrl+2";
}

QV_EXTERN_C QV_EXPORT int AddFuncComplexityLevel(void)
{
    return QV_ADDFUNC_DIALOG_MODULE;
}

namespace {

// The run behind AddFuncStart. Memory running out while scoring is the module's own message;
// anything else thrown reaches the entry's barrier.
int Start(AddFuncParams* params)
{
    try {
        if (!params || !params->seqTexts)
            return 0;
        ScoringSession session(params);
        if (session.SequenceCount() < 2)
            return 0;
        bool scored;
        {
            WaitCursor wait;
            scored = session.Prepare(ScoreScope::All);
        }
        if (!scored) {
            ShowOutOfMemory(params->hwndEdit);
            return 0;
        }
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
            std::fputs("Similarity on PAM250: the result dialog needs a running GUI\n", stderr);
            return 0;
        }
        ResultDialog dialog(session, *params, static_cast<QWidget*>(params->hwndEdit));
        return dialog.exec() == QDialog::Accepted ? 1 : 0;
    } catch (const std::bad_alloc&) {
        ShowOutOfMemory(params ? params->hwndEdit : nullptr);
        return 0;
    }
}

}  // namespace

QV_EXTERN_C QV_EXPORT int AddFuncStart(AddFuncParams* params)
{
    return qv::entry::Barrier(0, [params] { return Start(params); });
}
