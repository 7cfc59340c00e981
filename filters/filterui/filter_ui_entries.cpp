// The C entries of filterui.so: the filters' message box and sequence list on Qt Widgets,
// shown only while a QApplication runs. Nothing thrown leaves an entry.
#include "entry_barrier.h"
#include "filter_message.h"
#include "filter_ui.h"
#include "seq_list_dialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace {

// The cast gives null both when no application object exists and when the running one is only a
// QCoreApplication or QGuiApplication, under which widgets cannot be created.
bool GuiRunning()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

int ShowMessageBox(QvWindow owner, const char* caption, const char* text, int flags)
{
    QMessageBox box(static_cast<QWidget*>(owner));
    box.setWindowTitle(QString::fromLocal8Bit(caption ? caption : ""));
    box.setText(QString::fromLocal8Bit(text ? text : ""));
    // The icon sits in bits 4 to 7 and the button set in bits 0 to 3, so the two are chosen
    // independently: flags 0x24 would be looked up as 0x20 here and as 0x04 below. An unlisted
    // icon value leaves the box without one.
    switch (flags & 0x00F0) {
    case QV_MB_ICONSTOP: box.setIcon(QMessageBox::Critical); break;
    case QV_MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case QV_MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case QV_MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    switch (flags & 0x000F) {
    case QV_MB_OKCANCEL: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case QV_MB_YESNO: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case QV_MB_YESNOCANCEL:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return QV_IDYES;
    case QMessageBox::No: return QV_IDNO;
    case QMessageBox::Cancel: return QV_IDCANCEL;
    default: return QV_IDOK;
    }
}

}  // namespace

extern "C" {

QV_EXPORT int QvUiRunning(void)
{
    return GuiRunning() ? 1 : 0;
}

QV_EXPORT int QvUiMessageBox(QvWindow owner, const char* caption, const char* text, int flags)
{
    // Checked before any widget is built, since constructing one without a QApplication aborts the
    // process.
    if (!GuiRunning())
        return 0;
    // On a fault the caller writes the message to standard error.
    return qv::entry::Barrier(0, [&] { return ShowMessageBox(owner, caption, text, flags); });
}

QV_EXPORT int QvUiChooseSequences(const QvSeqListRequest* request, int* chosen)
{
    if (!request || !chosen || !GuiRunning())
        return -1;
    // Cancelling gives -1, whereas confirming with nothing selected gives 0, so callers can tell
    // the two apart.
    return qv::entry::Barrier(-1, [&] {
        qv::filterui::SeqListDialog dialog(*request);
        if (dialog.exec() != QDialog::Accepted)
            return -1;
        int n = 0;
        // chosen needs room for up to request->count numbers. Rows 0, 2 and 5 fill chosen[0] to
        // chosen[2] and return 3.
        for (const int row : dialog.Chosen())
            if (row >= 0 && row < request->count)
                chosen[n++] = row;
        return n;
    });
}

}  // extern "C"
