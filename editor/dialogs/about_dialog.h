// The editor's About box (dialog 25): the program's name and version, and the credits.
#pragma once

#include <QDialog>

namespace qv {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent);
};

// Shows the About box modally; always 1.
int ShowEditorAbout(QWidget* owner);

}  // namespace qv
