// The Edit Name dialog.
#include "edit_name_dialog.h"

#include "alignment_doc.h"
#include "dialog_controls.h"
#include "edit_window.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

// The dialog edits the name of a single row, held as a reference to the document and a row number,
// so both must stay valid while it is open. The constructor fills the field from the entry, and
// accept writes it back, converting through Latin-1 both ways. EditNameDialogRun checks the row
// first, since the constructor reads the entry at once.
EditNameDialog::EditNameDialog(AlignmentDoc& doc, int row, QWidget* parent)
    : QDialog(parent), doc_(doc), row_(row)
{
    setWindowTitle(tr("Edit Name"));
    setObjectName(QStringLiteral("EditName"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(tr("&Edit Name:"), this);
    name_ = WithId(new QLineEdit(QString::fromLatin1(doc.Entry(row).sName.str()), this), 3005);
    label->setBuddy(name_);
    layout->addWidget(label);
    layout->addWidget(name_);
    auto* buttons = new QDialogButtonBox(this);
    auto* ok = WithId(buttons->addButton(tr("&Ok"), QDialogButtonBox::AcceptRole), 1);
    ok->setDefault(true);
    WithId(buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole), 2);
    buttons->addButton(MakeHelpButton(this, 30), QDialogButtonBox::HelpRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void EditNameDialog::accept()
{
    const std::string name = name_->text().toLatin1().toStdString();
    // The snapshot must come before SetName to hold the old name. An unchanged name takes none, so
    // pressing OK without an edit adds no undo step.
    if (doc_.Entry(row_).sName.str() != name)
        doc_.TakeStepSnapshot();
    doc_.SetName(row_, name);
    QDialog::accept();
}

int EditNameDialogRun(EditWindow& window, int row)
{
    AlignmentDoc& doc = window.Doc();
    if (row < 0 || row >= doc.nSeqCount())
        return 0;
    EditNameDialog dlg(doc, row, &window);
    return dlg.exec() == QDialog::Accepted ? 1 : 0;
}

}  // namespace qv
