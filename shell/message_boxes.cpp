// Numbered warnings and errors, the fatal exits, cursors and window centring.
#include "message_boxes.h"

#include "command_ids.h"
#include "frame_services.h"
#include "message_dialog.h"
#include "message_ids.h"
#include "settings.h"
#include "string_table.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace qv {

// Turns numbered texts from the string table into dialogs, status lines and tips, and ends the
// program on fatal errors. Warnings and errors share one path: the text is filled in, joined with
// a caption, icon and help context, and given to RunMessageDialog, whose result goes back to the
// caller. Fatal errors bypass that dialog and do not return. The remaining helpers place windows
// and manage Qt's stack of override cursors.
QString NumberedText(int id, const QStringList& args)
{
    std::vector<std::string> values;
    // At most nine arguments are used; further ones are dropped.
    for (const QString& a : args.mid(0, 9))
        values.push_back(a.toStdString());
    const char* p[9] = {};
    // The pointers are taken only once the vector is complete, because growing it could move the
    // strings. Unused places stay null, and values must live until LoadText returns.
    for (size_t i = 0; i < values.size(); ++i)
        p[i] = values[i].c_str();
    TextString text = LoadText(id, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]);
    return QString::fromStdString(text.str());
}

int ShowWarning(QWidget* owner, int helpContext, int textId, int dialogId, const QStringList& args)
{
    return RunMessageDialog(
        owner,
        {NumberedText(textId, args), helpContext, IconAsterisk, NumberedText(MsgWarningCaption)},
        dialogId);
}

// For callers with their own caption; the text gets no arguments.
int ShowWarningCaptioned(QWidget* owner, const QString& caption, int helpContext, int textId,
                         int dialogId)
{
    return RunMessageDialog(owner, {NumberedText(textId), helpContext, IconAsterisk, caption},
                            dialogId);
}

int ShowError(QWidget* owner, int helpContext, int textId, int dialogId, const QStringList& args)
{
    return RunMessageDialog(
        owner, {NumberedText(textId, args), helpContext, IconHand, NumberedText(MsgErrorCaption)},
        dialogId);
}

namespace {

[[noreturn]] void FatalBox(const QString& caption, const QString& text)
{
    // A message box needs a QApplication. Before one exists, or with only a core application, the
    // text goes to standard error.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
        box.setObjectName(QStringLiteral("FatalErrorBox"));
        box.exec();
    } else {
        std::fprintf(stderr, "%s: %s\n", caption.toLocal8Bit().constData(),
                     text.toLocal8Bit().constData());
    }
    // _Exit need not flush the C streams, so output still buffered is written first.
    std::fflush(nullptr);
    std::_Exit(1);  // at once, like the old fatal exit: no clean-up of a broken state
}

}  // namespace

// The limit covers the fixed first line too: it takes 27 characters with its line break, which
// leaves 483 for the numbered text.
QString FatalErrorText(int textId)
{
    return (QStringLiteral("Fatal Error occured due to\n") + NumberedText(textId)).left(510);
}

void FatalError(int textId)
{
    FatalBox(NumberedText(MsgFatalErrorCaption), FatalErrorText(textId));
}

// Uses fixed texts instead of loading them from the string table.
void FatalOutOfMemory()
{
    FatalBox(QStringLiteral("Fatal Error"), QStringLiteral("No Free memory"));
}

// Centres on the owner's top-level window, or on the available screen area without an owner. A
// 400x200 window over an 800x600 owner at (100, 100) goes to (300, 300).
void CentreWindow(QWidget* window, QWidget* owner)
{
    if (!window)
        return;
    QRect area;
    if (owner) {
        area = owner->window()->frameGeometry();
    } else if (QScreen* screen =
                   window->screen() ? window->screen() : QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    } else {
        return;
    }
    QRect frame = window->frameGeometry();
    frame.moveCenter(area.center());
    window->move(frame.topLeft());
}

// Null while there is no frame or it has no MDI area yet, so callers must be ready for that.
QWidget* FrameWidget()
{
    FrameServices* frame = Frame();
    return frame && frame->MdiArea() ? frame->MdiArea()->window() : nullptr;
}

// Override cursors stack, so a wait cursor already on top is not pushed again.
void SetWaitCursor()
{
    if (!QApplication::overrideCursor() ||
        QApplication::overrideCursor()->shape() != Qt::WaitCursor)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

// Empties the whole stack, including cursors set elsewhere, so one call ends any number of nested
// waits.
void SetArrowCursor()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

QString CommandHelpText(int id)
{
    if (id == cmd::MultAlign) {
        // The seed's text names CLUSTAL V; the aligner that really runs is the settings' own.
        std::string program;
        // Without a frame there is no settings path, and the default name below is used.
        if (FrameServices* f = Frame())
            program =
                ReadSetting("MultAlign", "Program", f->SettingsPath().toLocal8Bit().constData())
                    .str();
        if (program.empty())
            program = "clustalo";  // what the aligner library runs when the key is missing
        return QString::fromStdString(LoadText(MsgMultAlignTip, program.c_str()).str()).left(100);
    }
    // The cut counts characters after the conversion from UTF-8, so it cannot split a multi-byte
    // sequence.
    return QString::fromStdString(LoadText(id).str()).left(100);
}

QString StatusStringText(int id)
{
    return QString::fromStdString(LoadText(id).str()).left(128);
}

}  // namespace qv
