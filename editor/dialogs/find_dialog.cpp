// The Find dialog: its controls, its target window, the regular-expression library it loads
// while open, and Find Next.
#include "find_dialog.h"

#include "command_ids.h"
#include "dialog_controls.h"
#include "edit_window.h"
#include "frame_services.h"
#include "message_ids.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qv {
namespace {
// At most one Find dialog is tracked here, and the pointer turns null by itself when that dialog
// is deleted. Open creates or reuses it and points it at an editor; activating the dialog later
// moves the target to the editor last focused. Find Next gathers the controls into FindOptions,
// searches the target's document and then either refreshes that window or reports the failure. The
// regular-expression library is loaded in the constructor and unloaded on close.
QPointer<FindDialog> g_find;
// The search text lives outside the dialog, so it outlasts each closed instance and fills the
// field of the next.
QString& Remembered()
{
    static QString text;
    return text;
}

// The layout moves both buttons from the dialog into the box, which makes them its children. The
// group, also owned by the box, keeps exactly one of the two checked once one has been.
QGroupBox* RadioPair(QWidget* parent, const QString& title, QRadioButton* a, QRadioButton* b)
{
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(a);
    layout->addWidget(b);
    auto* group = new QButtonGroup(box);
    group->addButton(a);
    group->addButton(b);
    return box;
}
}  // namespace

FindDialog* FindDialog::Current()
{
    return g_find.data();
}
void FindDialog::SetRememberedText(const QString& text)
{
    Remembered() = text;
}

FindDialog::FindDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Find"));
    setObjectName(QStringLiteral("FindText"));
    // Closing destroys the dialog, which clears g_find and lets the next Open build a new one with
    // the library loaded again.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    auto* label = new QLabel(tr("Find &Text:"), this);
    text_ = WithId(new QLineEdit(Remembered(), this), 3022);
    label->setBuddy(text_);
    all_ = WithId(new QRadioButton(tr("&All"), this), 3023);
    thisSeq_ = WithId(new QRadioButton(tr("&This Seq"), this), 3024);
    fromCursor_ = WithId(new QRadioButton(tr("From &Cursor"), this), 3029);
    entireScope_ = WithId(new QRadioButton(tr("&Entire Scope"), this), 3030);
    forward_ = WithId(new QRadioButton(tr("F&orward"), this), 3025);
    backward_ = WithId(new QRadioButton(tr("&Backward"), this), 3026);
    regex_ = WithId(new QCheckBox(tr("&Regular expression"), this), 3027);
    ignoreGaps_ = WithId(new QCheckBox(tr("&Ignore gaps"), this), 3028);
    auto* findNext = WithId(new QPushButton(tr("&Find Next"), this), 1);
    findNext->setDefault(true);
    auto* close = WithId(new QPushButton(tr("&Close"), this), 2);
    close->setAutoDefault(false);
    connect(findNext, &QPushButton::clicked, this, [this] { FindNextClicked(); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0, 1, 2);
    grid->addWidget(text_, 1, 0, 1, 2);
    grid->addWidget(RadioPair(this, tr("Scope"), all_, thisSeq_), 2, 0);
    grid->addWidget(RadioPair(this, tr("Direction"), forward_, backward_), 2, 1);
    grid->addWidget(RadioPair(this, tr("Origin"), fromCursor_, entireScope_), 3, 0);
    auto* checks = new QVBoxLayout;
    checks->addWidget(regex_);
    checks->addWidget(ignoreGaps_);
    grid->addLayout(checks, 3, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(findNext);
    buttons->addWidget(close);
    buttons->addWidget(MakeHelpButton(this, 32));
    buttons->addStretch();
    grid->addLayout(buttons, 0, 2, 4, 1);
    // Checked once each pair sits in its own group box (siblings would exclude each other).
    all_->setChecked(true);
    fromCursor_->setChecked(true);
    forward_->setChecked(true);

    // Without the library (or its entries) only the regular-expression search is unavailable.
    if (!regexp_.Load())
        regex_->setEnabled(false);
}

bool FindDialog::RegexAvailable() const
{
    return regex_->isEnabled();
}

FindDialog* FindDialog::Open(EditWindow& window)
{
    if (!g_find) {
        // Owned by the top-level window, so the dialog outlives the editor that opened it.
        g_find = new FindDialog(window.window());
        g_find->show();
    }
    // This runs for an already open dialog too, so calling Find from another editor redirects the
    // search there.
    g_find->SetTarget(&window);
    g_find->show();
    g_find->raise();
    g_find->activateWindow();
    g_find->text_->setFocus();
    g_find->text_->selectAll();  // typing replaces the last search text
    return g_find.data();
}

bool FindDialog::event(QEvent* e)
{
    // Find Next always searches the editor window that last had the keyboard focus.
    if (e->type() == QEvent::WindowActivate) {
        // With no editor on record the target set by Open stays.
        if (EditWindow* last = EditWindow::LastFocused())
            target_ = last;
    }
    return QDialog::event(e);
}

void FindDialog::closeEvent(QCloseEvent* e)
{
    // The entries from regexp_ must not be used after this; the search reads them afresh on each
    // click.
    regexp_.Unload();
    e->accept();
}

FindOptions FindDialog::Options() const
{
    FindOptions o;
    o.forward = forward_->isChecked();
    o.allRows = all_->isChecked();
    o.fromCursor = fromCursor_->isChecked();
    // A check box disabled for lack of the library counts as off, so the search never asks for a
    // regular expression it cannot run.
    o.regularExpression = regex_->isEnabled() && regex_->isChecked();
    o.ignoreGaps = ignoreGaps_->isChecked();
    return o;
}

namespace {
// An expression that does not compile: the message names it and, when the library tells, the
// reason and the offset where compiling failed.
void ReportInvalidExpression(FrameServices& frame, QWidget* owner, const QString& pattern,
                             const FindHit& hit)
{
    // A negative offset means that no position is known, and the shorter message with the pattern
    // alone is used.
    if (hit.errorOffset >= 0)
        frame.ShowWarning(
            owner, MsgInvalidExpressionAt, MsgInvalidExpressionAt, DlgOk,
            {pattern, QString::fromStdString(hit.errorText), QString::number(hit.errorOffset)});
    else
        frame.ShowWarning(owner, MsgInvalidExpression, MsgInvalidExpression, DlgOk, {pattern});
}
}  // namespace

int FindDialog::FindNextClicked()
{
    // Stored before the checks below, so the text is kept even when there is no window or no rows
    // to search.
    Remembered() = text_->text();
    EditWindow* w = target_.data();
    if (!w)
        return 0;
    AlignmentDoc& doc = w->Doc();
    if (!doc.HasRows())
        return 0;
    FrameServices* frame = Frame();
    if (frame)
        frame->SetWaitCursor();
    FindHit hit;
    const int found =
        FindNext(doc, text_->text().toLatin1().toStdString(), Options(), regexp_.Entries(), &hit);
    // The cursor is restored before any message opens, so the user does not face a warning under a
    // wait cursor.
    if (frame)
        frame->SetArrowCursor();
    if (found) {
        // Cut follows the selection as it stands after the search, since a hit may have changed
        // it.
        w->SetButton(cmd::Cut, doc.HasSelection() ? ButtonState::Enabled : ButtonState::Disabled);
        w->SelectionChanged();
        w->ScrollCursorIntoView();
        w->UpdateCaret();
        w->RefreshStatusLine();
    } else if (frame && hit.invalidExpression) {
        ReportInvalidExpression(*frame, this, text_->text(), hit);
    } else if (frame) {
        frame->ShowWarning(this, MsgTextNotFound, MsgTextNotFound, DlgOk);
    }
    // After a search over the entire scope the origin goes back to the cursor, so the next click
    // continues from there instead of starting over. This happens after a miss as well, but not
    // after the early returns above.
    fromCursor_->setChecked(true);
    return found;
}

int OpenFind(EditWindow& window)
{
    FindDialog::Open(window);
    return 1;
}

}  // namespace qv
