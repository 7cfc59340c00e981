// The Select Region dialog.
#include "select_region_dialog.h"

#include "alignment_doc.h"
#include "command_ids.h"
#include "dialog_controls.h"
#include "edit_window.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace qv {

// The fields show the present selection as 1-based numbers, so a start at column 4 of row 0 reads
// position 5, sequence 1. accept() turns the entries back into 0-based values.
SelectRegionDialog::SelectRegionDialog(AlignmentDoc& doc, QWidget* parent)
    : QDialog(parent), doc_(doc)
{
    setWindowTitle(tr("Select Region"));
    setObjectName(QStringLiteral("SelectRegion"));
    // A start position of -1 means that nothing is selected; all four fields are then left empty
    // instead of showing numbers.
    const bool sel = doc.nSelStartPos() != -1;
    auto field = [&](int value, int id) {
        return WithId(new QLineEdit(sel ? QString::number(unsigned(value + 1)) : QString(), this),
                      id);
    };
    startPos_ = field(doc.nSelStartPos(), 3015);
    endPos_ = field(doc.nSelEndPos(), 3017);
    startSeq_ = field(doc.nSelStartSeq(), 3016);
    endSeq_ = field(doc.nSelEndSeq(), 3018);
    auto* form = new QFormLayout(this);
    form->addRow(tr("Start &Pos #:"), startPos_);
    form->addRow(tr("E&nd Pos:"), endPos_);
    form->addRow(tr("&Start Seq #:"), startSeq_);
    form->addRow(tr("&End Seq:"), endSeq_);
    auto* buttons = new QDialogButtonBox(this);
    auto* ok = WithId(buttons->addButton(tr("&Ok"), QDialogButtonBox::AcceptRole), 1);
    ok->setDefault(true);
    WithId(buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole), 2);
    buttons->addButton(MakeHelpButton(this, 34), QDialogButtonBox::HelpRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    // Typing replaces the number shown.
    startPos_->setFocus();
    startPos_->selectAll();
}

void SelectRegionDialog::accept()
{
    if (doc_.HasRows()) {
        // Both limits are long because std::clamp takes its three arguments in one type.
        const long maxLen = doc_.nMaxLength(), lastRow = doc_.nSeqCount() - 1;
        auto pos = [&](QLineEdit* e) {
            // The limit is the greatest length itself, one past the last column: with 50 columns,
            // 0 gives column 0 and 51 or more gives 50.
            return int(std::clamp(ReadUnsigned(e->text()) - 1, 0L, maxLen));
        };
        auto row = [&](QLineEdit* e) {
            return int(std::clamp(ReadUnsigned(e->text()) - 1, 0L, lastRow));
        };
        // Each corner goes in as position, then row, and the corners are not sorted, so the
        // direction of the selection is kept.
        doc_.SetSelection(pos(startPos_), row(startSeq_), pos(endPos_), row(endSeq_));
    }
    QDialog::accept();
}

int SelectRegionDialogRun(EditWindow& window)
{
    SelectRegionDialog dlg(window.Doc(), &window);
    if (dlg.exec() != QDialog::Accepted)
        return 0;
    // Cut follows the resulting selection rather than the OK button, since a document without rows
    // is accepted with its selection untouched.
    window.SetButton(cmd::Cut,
                     window.Doc().HasSelection() ? ButtonState::Enabled : ButtonState::Disabled);
    window.SelectionChanged();
    return 1;
}

}  // namespace qv
