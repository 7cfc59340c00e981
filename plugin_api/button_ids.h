/* Message-box button sets, icons and the ids of the buttons that end a message box or dialog,
   with the old platform's numbers (MB_OK, IDOK, ...): the filters' message boxes, the
   modules' dialogs and the program's message dialogs all answer with these. Plain C. */
#ifndef QV_BUTTON_IDS_H
#define QV_BUTTON_IDS_H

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

#endif
