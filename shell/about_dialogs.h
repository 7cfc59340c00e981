// The splash window shown at start (dialog 24) and the About box (dialog 25): program icon,
// product name, version and credits.
#pragma once

#include <QDialog>

namespace qv {

// Product name and version as shown to the user ("Quiravo 0.1").
QString ProductTitle();

class SplashWindow : public QDialog {
    Q_OBJECT
public:
    // Centred on the screen; closes itself and is deleted after durationMs milliseconds.
    SplashWindow(QWidget* owner, int durationMs);
};

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* owner);
};

// Runs the About box modally.
void ShowAbout(QWidget* owner);

}  // namespace qv
