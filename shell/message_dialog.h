// The program's message dialogs 21 (OK, Cancel, Help), 22 (Yes, No, Cancel, Help) and 23 (OK,
// Help): caption, icon, centred text, and buttons that return the old button ids.
#pragma once

#include <QDialog>
#include <QString>

#include "button_ids.h"

class QPushButton;

namespace qv {

// Icons of a message, with the old platform's values (the message-box icons of button_ids.h).
enum : int {
    IconNone = 0,
    IconHand = QV_MB_ICONSTOP,
    IconQuestion = QV_MB_ICONQUESTION,
    IconExclamation = QV_MB_ICONEXCLAMATION,
    IconAsterisk = QV_MB_ICONINFORMATION
};

// What a message dialog shows. A null caption keeps the dialog's own ("Warning !"); help
// context 0 disables the Help button.
struct MessageRecord {
    QString text;
    int helpContext = 0;
    int icon = IconNone;
    QString caption;
};

class MessageDialog : public QDialog {
    Q_OBJECT
public:
    // dialogId must be 21, 22 or 23 (check with IsMessageDialogId first).
    MessageDialog(QWidget* owner, const MessageRecord& record, int dialogId);

    static bool IsMessageDialogId(int dialogId);

    int DialogId() const { return dialogId_; }
    int Icon() const { return record_.icon; }
    QString Text() const { return record_.text; }
    // The button that returns id (1 OK, 2 Cancel, 6 Yes, 7 No, 3002 Help), or null.
    QPushButton* Button(int id) const;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

public slots:
    // Escape and the window's close button end the dialog with 2, like Cancel.
    void reject() override;

private:
    void CentreOnFrame();

    MessageRecord record_;
    int dialogId_;
};

// Runs a message dialog modally and returns the id of the button that ended it. An unknown
// dialog id takes the fatal-error path with 7033 "Dialog failed".
int RunMessageDialog(QWidget* owner, const MessageRecord& record, int dialogId);

}  // namespace qv
