// The gappy-column and redundant-row dialogs.
#include "cleaning_dialogs.h"

#include "alignment_doc.h"
#include "curation_commands.h"
#include "dialog_controls.h"
#include "edit_window.h"
#include "message_ids.h"
#include "string_table.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

#include <string>
#include <string_view>
#include <vector>

namespace qv {

namespace {

// One dialog class serves both cleaning commands, with kind_ choosing texts, default percentage
// and rule. Each change of the percentage or of the row to keep runs UpdateCount, which calls
// WouldRemove to apply the rule to copies of the rows and shows the result beside the total.
// Nothing in the document changes while the dialog is open. After OK the two Run functions read
// the choices from the closed dialog and pass them to the commands that do the removal.
QString Text(int id, const std::string& a1 = {}, const std::string& a2 = {})
{
    return QString::fromUtf8(LoadText(id, a1.c_str(), a2.c_str()).c_str());
}

}  // namespace

CleaningDialog::CleaningDialog(const AlignmentDoc& doc, Kind kind, QWidget* parent)
    : QDialog(parent), doc_(doc), kind_(kind)
{
    const bool columns = kind == Kind::GappyColumns;
    setWindowTitle(Text(columns ? MsgGappyTitle : MsgRedundantTitle));
    setObjectName(columns ? QStringLiteral("RemoveGappyColumns")
                          : QStringLiteral("RemoveRedundant"));
    auto* form = new QFormLayout(this);
    percent_ = new QDoubleSpinBox(this);
    percent_->setObjectName(QStringLiteral("Percent"));
    percent_->setRange(0, 100);
    percent_->setDecimals(1);
    percent_->setValue(columns ? 50 : 90);
    form->addRow(Text(columns ? MsgGappyPrompt : MsgRedundantPrompt), percent_);
    if (!columns) {
        keep_ = new QComboBox(this);
        keep_->setObjectName(QStringLiteral("Keep"));
        keep_->addItem(Text(MsgKeepFirst));
        keep_->addItem(Text(MsgKeepLongest));
        form->addRow(Text(MsgRedundantKeep), keep_);
        // Connected only after the items are in, because adding the first item changes the current
        // index and would call UpdateCount before count_ exists.
        connect(keep_, &QComboBox::currentIndexChanged, this, &CleaningDialog::UpdateCount);
    }
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("Count"));
    form->addRow(count_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    connect(percent_, &QDoubleSpinBox::valueChanged, this, &CleaningDialog::UpdateCount);
    // The value was set before its signal was connected, so the first count has to be requested
    // here.
    UpdateCount();
    percent_->setFocus();
    percent_->selectAll();
}

double CleaningDialog::Percent() const
{
    return percent_->value();
}

KeepRow CleaningDialog::Keep() const
{
    // The combo box exists only for redundant rows; for columns keep_ is null and the answer is
    // KeepRow::First.
    return keep_ && keep_->currentIndex() == 1 ? KeepRow::Longest : KeepRow::First;
}

int CleaningDialog::WouldRemove() const
{
    std::vector<std::string> texts;
    // In group mode redundancy is looked for among the first nGroupCount() rows only, limited to
    // the rows that exist. Gappy columns are judged over all rows.
    const int n = kind_ == Kind::RedundantRows && doc_.bGroupMode()
                      ? std::min(doc_.nGroupCount(), doc_.nSeqCount())
                      : doc_.nSeqCount();
    for (int r = 0; r < n; ++r)
        texts.push_back(doc_.Entry(r).sLetters.str());
    // These views point into texts, which must be complete by now and stay unchanged while they
    // are used; a later push_back could move the strings.
    const std::vector<std::string_view> rows(texts.begin(), texts.end());
    // The column rule takes a fraction, so 50 percent becomes 0.5, while RedundantRows below takes
    // the percentage itself.
    if (kind_ == Kind::GappyColumns)
        return static_cast<int>(ColumnsToRemove(rows, false, Percent() / 100.0).size());
    return static_cast<int>(RedundantRows(rows, Percent(), Keep()).size());
}

void CleaningDialog::UpdateCount()
{
    const bool columns = kind_ == Kind::GappyColumns;
    const int total =
        columns ? doc_.nMaxLength() : (doc_.bGroupMode() ? doc_.nGroupCount() : doc_.nSeqCount());
    count_->setText(Text(columns ? MsgGappyCount : MsgRedundantCount, std::to_string(WouldRemove()),
                         std::to_string(total)));
}

int RemoveGappyColumnsDialogRun(EditWindow& window)
{
    CleaningDialog dlg(window.Doc(), CleaningDialog::Kind::GappyColumns, &window);
    if (dlg.exec() != QDialog::Accepted)
        return 0;
    return RemoveColumnsCommand(window, false, dlg.Percent() / 100.0);
}

int RemoveRedundantDialogRun(EditWindow& window)
{
    CleaningDialog dlg(window.Doc(), CleaningDialog::Kind::RedundantRows, &window);
    if (dlg.exec() != QDialog::Accepted)
        return 0;
    return RemoveRedundantCommand(window, dlg.Percent(), dlg.Keep());
}

}  // namespace qv
