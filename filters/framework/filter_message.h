/* Tells the user something from inside a plug-in: a message box when a GUI application is
   running, standard error otherwise, so the same libraries serve the command-line tool. */
#ifndef QV_FILTER_MESSAGE_H
#define QV_FILTER_MESSAGE_H

#include "button_ids.h"
#include "qv_export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Shows text under caption with the given QV_MB_* flags; returns the QV_ID* of the pressed
   button. Without a GUI it prints "caption: text" on standard error and returns the default
   answer (OK, or Yes for Yes/No sets) without blocking. */
int QvMessageBox(QvWindow owner, const char* caption, const char* text, int flags);

#ifdef __cplusplus
}
#endif

#endif
