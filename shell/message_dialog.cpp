// Message dialogs 21-23.
#include "message_dialog.h"

#include "help_window.h"
#include "message_boxes.h"
#include "message_ids.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace qv {
namespace {

// Builds a modal message dialog from a record and a dialog number and reports which button ended
// it. RunMessageDialog checks the number, constructs the dialog on the stack and runs it. The
// constructor lays out icon, text and the buttons that ButtonsOf lists for that number. A button's
// id doubles as the dialog's result, so exec() hands it straight back to the caller. Showing or
// activating the dialog centres it on the frame again.
struct ButtonDef {
    int id;
    const char* text;
};

// The order counts: buttons appear from left to right as listed, and the constructor makes the
// first one the default.
QList<ButtonDef> ButtonsOf(int dialogId)
{
    switch (dialogId) {
    case DlgOkCancel: return {{IdOk, "&Ok"}, {IdCancel, "Cancel"}, {IdHelp, "&Help"}};
    case DlgYesNoCancel:
        return {{IdYes, "&Yes"}, {IdNo, "&No"}, {IdCancel, "&Cancel"}, {IdHelp, "&Help"}};
    case DlgOk: return {{IdOk, "&Ok"}, {IdHelp, "&Help"}};
    default: return {};
    }
}

// IconAsterisk and unknown values fall to the information picture; IconNone never arrives here
// because the constructor tests for it first.
QStyle::StandardPixmap PixmapOf(int icon)
{
    switch (icon) {
    case IconHand: return QStyle::SP_MessageBoxCritical;
    case IconQuestion: return QStyle::SP_MessageBoxQuestion;
    case IconExclamation: return QStyle::SP_MessageBoxWarning;
    default: return QStyle::SP_MessageBoxInformation;
    }
}

}  // namespace

bool MessageDialog::IsMessageDialogId(int dialogId)
{
    // Relies on the three ids being consecutive, 21 to 23.
    return dialogId >= DlgOkCancel && dialogId <= DlgOk;
}

MessageDialog::MessageDialog(QWidget* owner, const MessageRecord& record, int dialogId)
    : QDialog(owner ? owner : FrameWidget()), record_(record), dialogId_(dialogId)
{
    setObjectName(QStringLiteral("MessageDialog%1").arg(dialogId));
    // Only a null caption is replaced; an empty one that is not null gives an empty title.
    setWindowTitle(record.caption.isNull() ? QStringLiteral("Warning !") : record.caption);
    // Window-modal so that the help window, a separate top-level window, stays usable. Without
    // an owner the frame (when there is one) stands in.
    if (parentWidget())
        setWindowModality(Qt::WindowModal);

    auto* text = new QLabel(record.text, this);
    text->setObjectName(QStringLiteral("MessageText"));
    // Plain text keeps characters such as "<" in the message from being read as markup.
    text->setTextFormat(Qt::PlainText);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    text->setMinimumWidth(fontMetrics().averageCharWidth() * 36);

    auto* body = new QHBoxLayout;
    if (record.icon != IconNone) {
        auto* icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("MessageIcon"));
        int extent = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        icon->setPixmap(style()
                            ->standardIcon(PixmapOf(record.icon), nullptr, this)
                            .pixmap(QSize(extent, extent), devicePixelRatioF()));
        icon->setAlignment(Qt::AlignTop);
        body->addWidget(icon);
    }
    body->addWidget(text, 1);

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    bool first = true;
    for (const ButtonDef& def : ButtonsOf(dialogId)) {
        auto* button = new QPushButton(QString::fromLatin1(def.text), this);
        button->setObjectName(QStringLiteral("Button%1").arg(def.id));
        button->setProperty("qvId", def.id);
        // Buttons in a QDialog are auto-default unless told otherwise; switched off, Enter stays
        // with the one default button.
        button->setAutoDefault(false);
        if (first) {
            button->setDefault(true);
            first = false;
        }
        int id = def.id;
        // Help opens its topic and leaves the dialog running; the other buttons end it.
        if (id == IdHelp) {
            button->setEnabled(record.helpContext != 0);
            connect(button, &QPushButton::clicked, this,
                    [this] { ShowHelpTopic(record_.helpContext); });
        } else {
            connect(button, &QPushButton::clicked, this, [this, id] { done(id); });
        }
        row->addWidget(button);
    }
    row->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(row);
    setSizeGripEnabled(false);
}

QPushButton* MessageDialog::Button(int id) const
{
    // Null when this dialog has no such button, as for 6 (Yes) in dialog 23.
    return findChild<QPushButton*>(QStringLiteral("Button%1").arg(id));
}

void MessageDialog::reject()
{
    // QDialog's own reject() would end with 0, which is no button id. Dialog 23 also returns 2
    // this way, though it has no Cancel button.
    done(IdCancel);
}

void MessageDialog::CentreOnFrame()
{
    CentreWindow(this, FrameWidget());
}

void MessageDialog::showEvent(QShowEvent* event)
{
    // The base class goes first because it may place the dialog itself; the centring then has the
    // last word.
    QDialog::showEvent(event);
    CentreOnFrame();
}

void MessageDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The event comes on losing activation too; only gaining it centres the dialog.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        CentreOnFrame();
}

int RunMessageDialog(QWidget* owner, const MessageRecord& record, int dialogId)
{
    // FatalError does not return, so the constructor never gets an id without buttons.
    if (!MessageDialog::IsMessageDialogId(dialogId))
        FatalError(MsgDialogFailed);
    MessageDialog dialog(owner, record, dialogId);
    return dialog.exec();
}

}  // namespace qv
