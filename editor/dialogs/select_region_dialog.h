// Select Region (dialog 34): sets the selected block from 1-based start and end numbers.
#pragma once

#include <QDialog>

class QLineEdit;

namespace qv {

class AlignmentDoc;
class EditWindow;

class SelectRegionDialog : public QDialog {
    Q_OBJECT
public:
    SelectRegionDialog(AlignmentDoc& doc, QWidget* parent);

    // OK: the four numbers become the selection's anchor and end, positions limited to
    // 0 .. nMaxLength and rows to the document's rows; the anchor may follow the end.
    void accept() override;

private:
    AlignmentDoc& doc_;
    QLineEdit* startPos_;
    QLineEdit* endPos_;
    QLineEdit* startSeq_;
    QLineEdit* endSeq_;
};

// Runs the dialog for the window's document; 1 when the selection was set.
int SelectRegionDialogRun(EditWindow& window);

}  // namespace qv
