// The modeless Find dialog (dialog 32): at most one exists; it searches the editor window the
// user worked in last, and the editors stay fully usable while it is open.
#pragma once

#include "edit_window.h"
#include "find_next.h"
#include "regexp_loader.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace qv {

class FindDialog : public QDialog {
    Q_OBJECT
public:
    // The open Find dialog, or null.
    static FindDialog* Current();
    // Opens the dialog for a window, or retargets and focuses the open one.
    static FindDialog* Open(EditWindow& window);
    // Sets the search text kept between openings of the dialog for the whole run.
    static void SetRememberedText(const QString& text);

    EditWindow* Target() const { return target_.data(); }
    void SetTarget(EditWindow* window) { target_ = window; }
    bool RegexAvailable() const;

    // Find Next: remembers the text, searches the target, selects the occurrence or reports
    // message 7053; afterwards the origin is From Cursor. Returns 1 when found.
    int FindNextClicked();

    // Escape closes the dialog like "&Close" (a modeless dialog is not merely hidden).
    void reject() override { close(); }

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    explicit FindDialog(QWidget* parent);
    FindOptions Options() const;

    QPointer<EditWindow> target_;
    RegexpLoader regexp_;
    QLineEdit* text_;
    QRadioButton* all_;
    QRadioButton* thisSeq_;
    QRadioButton* fromCursor_;
    QRadioButton* entireScope_;
    QRadioButton* forward_;
    QRadioButton* backward_;
    QCheckBox* regex_;
    QCheckBox* ignoreGaps_;
};

// The Find command of an editor window.
int OpenFind(EditWindow& window);

}  // namespace qv
