// Go To (dialog 31): moves the cursor to a sequence and position given as 1-based numbers.
#pragma once

#include <QDialog>

class QLineEdit;

namespace qv {

class AlignmentDoc;
class EditWindow;

class GoToDialog : public QDialog {
    Q_OBJECT
public:
    GoToDialog(AlignmentDoc& doc, QWidget* parent);

    // OK: the cursor goes to the numbers entered; the row is kept inside the document and the
    // position inside that row.
    void accept() override;

private:
    AlignmentDoc& doc_;
    QLineEdit* seq_;
    QLineEdit* pos_;
};

// Runs the dialog for the window's document; 1 when the cursor was set.
int GoToDialogRun(EditWindow& window);

}  // namespace qv
