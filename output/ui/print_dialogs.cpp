// The print dialog with its options, the cancel dialog, failure messages and the print command.
#include "print_dialogs.h"

#include "message_ids.h"
#include "print_setup.h"

#include "edit_window.h"
#include "frame_services.h"
#include "print_job.h"
#include "string_table.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace qv {

// Runs the print command from dialog to paper. PrintAlignment sets up a QPrinter, lets
// RunPrintDialog adjust it and fill the options, then starts the job beside a PrintCancelDialog.
// The job asks a callback whether to go on, and that callback reads the dialog's cancelled state.
// Whichever way the job ends, the editor window is enabled again before a failure is reported.
bool RunPrintDialog(QWidget* owner, QPrinter& printer, bool colouring, bool viewDiff,
                    bool hasSelection, PrintOptions& options, bool& selectionChosen)
{
    QPrintDialog dlg(&printer, owner);
    // The options are collected first because setOptions replaces the whole set.
    QAbstractPrintDialog::PrintDialogOptions opts = QAbstractPrintDialog::PrintToFile |
                                                    QAbstractPrintDialog::PrintShowPageSize |
                                                    QAbstractPrintDialog::PrintCollateCopies;
    if (hasSelection)
        opts |= QAbstractPrintDialog::PrintSelection;
    dlg.setOptions(opts);
    dlg.setPrintRange(QAbstractPrintDialog::AllPages);

    // Created without a parent; setOptionTabs hands the page to the dialog. The check boxes must
    // therefore be read while dlg still exists.
    auto* page = new QWidget;
    page->setWindowTitle(QStringLiteral("Print Options"));
    page->setObjectName(QStringLiteral("printOptions"));
    auto* lay = new QVBoxLayout(page);
    QCheckBox* colours = nullptr;
    if (colouring) {
        colours = new QCheckBox(QStringLiteral("&In Colors"), page);
        colours->setObjectName(QStringLiteral("printColours"));
        lay->addWidget(colours);
    }
    auto* ruler = new QCheckBox(QStringLiteral("&Ruler"), page);
    ruler->setObjectName(QStringLiteral("printRuler"));
    lay->addWidget(ruler);
    auto* diff = new QCheckBox(QStringLiteral("&Differences"), page);
    diff->setObjectName(QStringLiteral("printDifferences"));
    diff->setChecked(viewDiff);
    lay->addWidget(diff);
    lay->addStretch(1);
    dlg.setOptionTabs({page});

    if (dlg.exec() != QDialog::Accepted)
        return false;
    // The box is missing when colouring is off, and the null test then yields false.
    options.colours = colours && colours->isChecked();
    options.ruler = ruler->isChecked();
    options.diff = diff->isChecked();
    selectionChosen = hasSelection && dlg.printRange() == QAbstractPrintDialog::Selection;
    return true;
}

// The dialog has no Qt parent, so disabling the owner does not reach it, and whoever creates it
// must delete it.
PrintCancelDialog::PrintCancelDialog(QWidget* owner, const QString& docName)
    : QDialog(nullptr), owner_(owner)
{
    setObjectName(QStringLiteral("PrintCancelDialog"));
    setWindowTitle(QStringLiteral("Cancel Printing"));
    // No close button in the title bar: the only way out is Cancel.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* lay = new QVBoxLayout(this);
    auto* text = new QLabel(docName.isEmpty() ? QStringLiteral("Now Printing ...") : docName, this);
    text->setAlignment(Qt::AlignCenter);
    lay->addWidget(text);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    lay->addWidget(cancel, 0, Qt::AlignHCenter);
    connect(cancel, &QPushButton::clicked, this, &PrintCancelDialog::reject);
    if (owner_)
        owner_->setEnabled(false);
    // The size must be settled first, since the centring below uses the dialog's own rectangle.
    adjustSize();
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    // show returns at once, unlike exec, so the caller can go on to run the job.
    show();
}

// A last resort for a dialog deleted without Finish or Cancel: the owner would otherwise stay
// disabled. owner_ is a QPointer and reads null once the owner is destroyed.
PrintCancelDialog::~PrintCancelDialog()
{
    if (owner_ && !owner_->isEnabled())
        owner_->setEnabled(true);
}

void PrintCancelDialog::GiveBack()
{
    if (!owner_)
        return;
    // Enabling comes first because a disabled widget cannot take the focus set at the end.
    owner_->setEnabled(true);
    hide();
    // The window that was printed becomes the active one again: the cancel dialog took the
    // activation and would otherwise hand it to whichever window the system picks.
    for (QWidget* w = owner_; w; w = w->parentWidget()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
            if (QMdiArea* area = sub->mdiArea())
                area->setActiveSubWindow(sub);
            break;
        }
    }
    owner_->window()->activateWindow();
    owner_->setFocus();
}

// The Cancel button, the Escape key and closeEvent all arrive here. The first call marks the job
// cancelled; a later one, or one after Finish, just hides the dialog. The object stays alive so
// that Cancelled can still be asked.
void PrintCancelDialog::reject()
{
    if (!cancelled_ && !finished_) {
        cancelled_ = true;
        GiveBack();
    }
    // Needed even after GiveBack, which returns before its own hide when the owner is gone.
    hide();
}

void PrintCancelDialog::closeEvent(QCloseEvent* e)
{
    // The close is refused and treated as Cancel instead, which hides the window itself.
    e->ignore();
    reject();
}

void PrintCancelDialog::Finish()
{
    // Set before anything else so that a reject arriving from here on no longer counts as a
    // cancellation.
    finished_ = true;
    GiveBack();
    hide();
}

void ReportPrintFailure(QWidget* owner, int code)
{
    // A code without a text, success included, gives 0 and shows nothing.
    const int text = PrintFailureText(code);
    if (!text)
        return;
    if (FrameServices* f = Frame()) {
        f->ShowWarning(owner, 0, text, DlgOk);
        return;
    }
    QMessageBox::warning(owner, QString::fromLatin1(TextOf(MsgWarningCaption)),
                         QString::fromLatin1(TextOf(text)));
}

namespace {
// The document's window title as shown, without the unsaved-changes marker.
QString SubWindowTitle(const QWidget& w)
{
    // Starts at the widget itself and stops at the nearest MDI child; a window outside any MDI
    // area falls through to its own title.
    for (const QWidget* p = &w; p; p = p->parentWidget())
        if (auto* sub = qobject_cast<const QMdiSubWindow*>(p))
            return sub->windowTitle().remove(QStringLiteral("[*]"));
    return w.windowTitle();
}

// The frame's own title: a maximized document window adds " - [its title]" to it, and the
// title line names the document once.
QString FrameTitleOf(const QWidget& frame)
{
    QString title = frame.windowTitle();
    // "Editor - [sample]" is cut to "Editor"; a title without the marker gives -1 and stays whole.
    const int child = title.indexOf(QStringLiteral(" - ["));
    if (child >= 0)
        title.truncate(child);
    return title;
}
}  // namespace

int PrintAlignment(EditWindow& window)
{
    const AlignmentDoc& doc = window.Doc();
    QPrinter printer(QPrinter::HighResolution);
    // Must come before the dialog, so that it opens on the Print Setup choice and the user's
    // changes there win.
    ApplyPrintSetup(printer);
    PrintOptions options;
    bool selection = false;
    if (!RunPrintDialog(&window, printer, doc.bColouring() != 0, doc.bViewDiff() != 0,
                        doc.HasSelection(), options, selection))
        return 1;

    const QString title = SubWindowTitle(window);
    QString frameTitle;
    if (FrameServices* f = Frame(); f && f->MdiArea())
        frameTitle = FrameTitleOf(*f->MdiArea()->window());
    // Keeps the title line from beginning with a bare dash when there is no frame or its title is
    // empty.
    if (frameTitle.isEmpty())
        frameTitle = QStringLiteral("Quiravo");

    AlignmentJob job;
    job.range = selection ? SelectionRange(doc) : WholeRange(doc);
    job.options = options;
    job.options.annotations = window.View().annotations;  // the rows the window shows
    job.printFont = window.PrintFont();
    job.title = (frameTitle + QStringLiteral(" - ") + title).toStdString();
    job.docName = title.left(127).toStdString();

    auto* cancel = new PrintCancelDialog(&window, title.left(127));
    // The guard turns null if the dialog is destroyed while the job runs. The callback holds its
    // own copy and then answers false, so a vanished dialog stops the job like a cancelled one.
    QPointer<PrintCancelDialog> guard(cancel);
    job.keepGoing = [guard] { return guard && !guard->Cancelled(); };
    const int rc = PrintAlignmentJob(doc, printer, job);
    const bool cancelled = !guard || guard->Cancelled();
    // A cancelled dialog has already given the window back, so Finish is left for the other case.
    if (guard && !cancelled)
        guard->Finish();
    ReportPrintFailure(&window, rc);
    // Deleting a null pointer does nothing, which covers a dialog already destroyed.
    delete guard.data();
    return 1;
}

// Private families are kept out because they are system fonts not meant for users to choose.
QStringList DefaultPrinterFontFamilies()
{
    QStringList out;
    for (const QString& family : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(family))
            continue;
        if (QFontDatabase::isScalable(family))
            out << family;
    }
    return out;
}

}  // namespace qv
