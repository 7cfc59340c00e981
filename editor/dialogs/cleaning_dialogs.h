// The small dialogs of Remove Gappy Columns and Remove Redundant Seq: a percentage, for
// redundancy which row to keep, and a live count of what would be removed.
#pragma once

#include <QDialog>

#include "curation_rules.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;

namespace qv {

class AlignmentDoc;
class EditWindow;

class CleaningDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind { GappyColumns, RedundantRows };
    CleaningDialog(const AlignmentDoc& doc, Kind kind, QWidget* parent);

    double Percent() const;
    KeepRow Keep() const;
    // How many columns or rows the present choice would remove.
    int WouldRemove() const;

private:
    void UpdateCount();

    const AlignmentDoc& doc_;
    Kind kind_;
    QDoubleSpinBox* percent_;
    QComboBox* keep_ = nullptr;
    QLabel* count_;
};

// Runs the dialog and, on OK, the removal; 1 when something was removed.
int RemoveGappyColumnsDialogRun(EditWindow& window);
int RemoveRedundantDialogRun(EditWindow& window);

}  // namespace qv
