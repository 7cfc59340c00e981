/* Tells the user something from inside a plug-in: a message box when a GUI application is
   running, standard error otherwise, so the same libraries serve the command-line tool. */
#ifndef QV_FILTER_MESSAGE_H
#define QV_FILTER_MESSAGE_H

#include "qv_export.h"

/* Button sets and results, with the old platform's numbers (MB_OK, IDOK, ...). */
enum {
    QV_MB_OK = 0x0000,
    QV_MB_OKCANCEL = 0x0001,
    QV_MB_YESNOCANCEL = 0x0003,
    QV_MB_YESNO = 0x0004,
    QV_MB_ICONSTOP = 0x0010,
    QV_MB_ICONQUESTION = 0x0020,
    QV_MB_ICONEXCLAMATION = 0x0030,
    QV_MB_ICONINFORMATION = 0x0040
};
enum { QV_IDOK = 1, QV_IDCANCEL = 2, QV_IDYES = 6, QV_IDNO = 7 };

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
