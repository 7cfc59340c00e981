// The print command of the editor window: the print dialog with its options page, the
// "Cancel Printing" dialog that runs beside a job, the failure messages, and the fonts a
// printer offers for the Print Font command.
#pragma once

#include "print_layout.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

class QPrinter;
class QLabel;

namespace qv {

class EditWindow;

// Shows the print dialog for printer with the three options on a page "Print Options";
// "&In Colors" exists only when colouring is on, "&Differences" starts checked when the
// differences view is on, and the selection range is offered only when hasSelection.
// False when cancelled. selectionChosen tells whether the user picked the selection.
bool RunPrintDialog(QWidget* owner, QPrinter& printer, bool colouring, bool viewDiff,
                    bool hasSelection, PrintOptions& options, bool& selectionChosen);

// Dialog 26: shown while a job runs, with the job's name and a "&Cancel" button. Cancel (or
// any other way of closing it) marks the job cancelled, enables the owner again and removes
// the dialog. The owner stays disabled while the job runs.
class PrintCancelDialog : public QDialog {
    Q_OBJECT
public:
    PrintCancelDialog(QWidget* owner, const QString& docName);
    ~PrintCancelDialog() override;
    bool Cancelled() const { return cancelled_; }
    // The end of a job that was not cancelled: the owner is enabled again.
    void Finish();

protected:
    void reject() override;
    void closeEvent(QCloseEvent* e) override;

private:
    // Enables the owner again and makes it the active window once more.
    void GiveBack();

    QPointer<QWidget> owner_;
    bool cancelled_ = false;
    bool finished_ = false;
};

// Shows the message of a failed job (7101-7105) in the warning box; nothing for success.
void ReportPrintFailure(QWidget* owner, int code);

// Print command 1107 of an editor window; 1 when done or cancelled.
int PrintAlignment(EditWindow& window);

// Font families the Print Font dialog may offer: the families the printer can print (every
// installed scalable family, which is what the platform embeds into print jobs).
QStringList DefaultPrinterFontFamilies();

}  // namespace qv
