// The Go To dialog.
#include "go_to_dialog.h"

#include "alignment_doc.h"
#include "dialog_controls.h"
#include "edit_window.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace qv {

// The fields open on the cursor's own place, shown 1-based because the document counts from 0: row
// 4, column 0 appears as sequence 5, position 1. accept() takes the 1 off again.
GoToDialog::GoToDialog(AlignmentDoc& doc, QWidget* parent) : QDialog(parent), doc_(doc)
{
    setWindowTitle(tr("Go To"));
    setObjectName(QStringLiteral("GoTo"));
    seq_ = WithId(new QLineEdit(QString::number(unsigned(doc.nCurSeq() + 1)), this), 3006);
    pos_ = WithId(new QLineEdit(QString::number(unsigned(doc.nCurPos() + 1)), this), 3007);
    auto* form = new QFormLayout(this);
    form->addRow(tr("&Sequence #:"), seq_);
    form->addRow(tr("&Position #:"), pos_);
    auto* buttons = new QDialogButtonBox(this);
    auto* ok = WithId(buttons->addButton(tr("&Ok"), QDialogButtonBox::AcceptRole), 1);
    ok->setDefault(true);
    WithId(buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole), 2);
    buttons->addButton(MakeHelpButton(this, 31), QDialogButtonBox::HelpRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    // Typing replaces the number shown.
    seq_->setFocus();
    seq_->selectAll();
}

void GoToDialog::accept()
{
    if (doc_.HasRows()) {
        // With 10 rows, an entry of 0 gives row 0 and 25 gives row 9. HasRows() is asked first
        // because std::clamp needs an upper bound not below the lower one.
        const int row =
            int(std::clamp(ReadUnsigned(seq_->text()) - 1, 0L, long(doc_.nSeqCount() - 1)));
        const long rowLen = doc_.Entry(row).sLetters.size();
        // The upper bound is the row's length, not its last letter: in a row of 12 letters, 13 or
        // more gives column 12, just after the end.
        doc_.SetCursor(int(std::clamp(ReadUnsigned(pos_->text()) - 1, 0L, rowLen)), row);
    }
    QDialog::accept();
}

int GoToDialogRun(EditWindow& window)
{
    GoToDialog dlg(window.Doc(), &window);
    if (dlg.exec() != QDialog::Accepted)
        return 0;
    // accept() moves the cursor in the document only, so the caret and status line are brought up
    // to date here.
    window.UpdateCaret();
    window.RefreshStatusLine();
    return 1;
}

}  // namespace qv
