/* The entries of filterui.so, the companion holding the filter libraries' windows (message
   boxes, the sequence list) on Qt Widgets. Plain C, so the filters themselves link no Qt. */
#ifndef QV_FILTER_UI_H
#define QV_FILTER_UI_H

#include "qv_export.h"

/* The companion's file name; the filters look for it beside themselves. */
#define QV_FILTER_UI_LIBRARY "filterui.so"

/* How far the filter's scan got before the sequence list is shown. */
enum { QV_LIST_COMPLETE = 0, QV_LIST_NO_NAME = 1, QV_LIST_NOT_POSITIONED = 2 };

#ifdef __cplusplus
extern "C" {
#endif

/* The description of entry `index` (0-based), valid until the next call, or null to keep the
   one shown. Called while the list dialog runs; it must not throw. */
typedef const char* (*QvDescribeEntryFn)(void* context, int index);

typedef struct QvSeqListRequest {
    QvWindow owner;
    const char* caption;      /* the filter's caption, added to the title once positioned */
    const char* aboutText;    /* the text of the filter's About box */
    const char* fileName;     /* shown under the list once positioned */
    const char* const* names; /* `count` texts of the list */
    int count;
    int scan;                   /* QV_LIST_* */
    int single;                 /* nonzero: one entry may be chosen, else many */
    QvDescribeEntryFn describe; /* may be null */
    void* context;              /* handed to describe */
} QvSeqListRequest;

/* 1 when a Qt Widgets application runs in this process, so windows can be shown. */
typedef int (*QvUiRunningFn)(void);

/* The message box of QvMessageBox (filter_message.h): the QV_ID* of the pressed button, or 0
   when no Qt Widgets application runs (nothing was shown). */
typedef int (*QvUiMessageBoxFn)(QvWindow owner, const char* caption, const char* text, int flags);

/* Shows the sequence list and waits for the user. On Ok, writes the chosen 0-based entry
   positions in ascending order into chosen (room for request->count) and returns how many
   there are (possibly 0); -1 when the user cancelled or no dialog could be shown. */
typedef int (*QvUiChooseSequencesFn)(const QvSeqListRequest* request, int* chosen);

QV_EXPORT int QvUiRunning(void);
QV_EXPORT int QvUiMessageBox(QvWindow owner, const char* caption, const char* text, int flags);
QV_EXPORT int QvUiChooseSequences(const QvSeqListRequest* request, int* chosen);

#ifdef __cplusplus
}
#endif

#endif
