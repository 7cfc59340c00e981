// Message boxes for plug-ins, falling back to standard error when no GUI application runs.
#include "filter_message.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>
#include <cstdio>

extern "C" int QvMessageBox(QvWindow owner, const char* caption, const char* text, int flags)
{
    const char* cap = caption ? caption : "";
    const char* msg = text ? text : "";
    const int set = flags & 0x000F;
    const int icon = flags & 0x00F0;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::fprintf(stderr, "%s: %s\n", cap, msg);
        return (set == QV_MB_YESNO || set == QV_MB_YESNOCANCEL) ? QV_IDYES : QV_IDOK;
    }
    QMessageBox box(static_cast<QWidget*>(owner));
    box.setWindowTitle(QString::fromLocal8Bit(cap));
    box.setText(QString::fromLocal8Bit(msg));
    switch (icon) {
    case QV_MB_ICONSTOP: box.setIcon(QMessageBox::Critical); break;
    case QV_MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case QV_MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case QV_MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    switch (set) {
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
