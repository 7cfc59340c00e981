// Edit Name (dialog 30): renames one sequence of a document.
#pragma once

#include <QDialog>

class QLineEdit;

namespace qv {

class AlignmentDoc;
class EditWindow;

class EditNameDialog : public QDialog {
    Q_OBJECT
public:
    EditNameDialog(AlignmentDoc& doc, int row, QWidget* parent);
    // OK: the row's name becomes the text of the field, as typed.
    void accept() override;

private:
    AlignmentDoc& doc_;
    int row_;
    QLineEdit* name_;
};

// Runs the dialog for one row of the window's document (no undo snapshot); 1 when renamed,
// 0 on Cancel or for a row that does not exist.
int EditNameDialogRun(EditWindow& window, int row);

}  // namespace qv
