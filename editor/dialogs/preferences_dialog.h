// Preferences (dialog 33): the editing and display switches of one editor window, its colour
// scheme, and the program-wide additional-function shortcut switch. The scheme, colouring and
// shading show in the window as they are chosen; OK applies them, Save applies and writes them
// to the settings file, Cancel puts back what was applied before.
#pragma once

#include "display_switches.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QSpinBox;

namespace qv {

class AlignmentDoc;
class EditWindow;

class PreferencesDialog : public QDialog {
    Q_OBJECT
public:
    PreferencesDialog(AlignmentDoc& doc, const QString& settingsPath, QWidget* parent);

    void accept() override;
    // Cancel: the scheme, colouring and shading shown live go back to what they were.
    void reject() override;
    // "&Save": applies the switches (not the two enable switches) and writes them.
    void Save();

    // What rebuilds the additional functions' shortcut table when the switch is turned on.
    static void SetShortcutTableRebuilder(std::function<void()> rebuild);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void ApplyScheme();
    // Shows the chosen scheme and colouring in the window while the dialog is open.
    void PreviewScheme();
    // Scheme, colouring and shading of this dialog's document to every other open editor
    // window, each repainted.
    void SpreadScheme();
    void RepaintOwner();
    void ApplyShortcutSwitch(bool on);

    AlignmentDoc& doc_;
    QString settingsPath_;
    QCheckBox* viewDiff_;
    QCheckBox* onlyUpper_;
    QCheckBox* deleteEnable_;
    QCheckBox* insertEnable_;
    QCheckBox* addGaps_;
    QCheckBox* shortcut_;
    QCheckBox* consensus_;
    QCheckBox* colouring_;
    QComboBox* scheme_;
    QSpinBox* undoLevels_;
    QSpinBox* shade_;
    // What Cancel puts back: the document's switches when the dialog opened or last saved.
    DisplaySwitches before_;
};

// Runs the dialog for the window's document; 1 when OK or Save changed something.
int PreferencesDialogRun(EditWindow& window);

// Sets the colour numbers of the document's letters from scheme `name` of [EditColouring]:
// letters the scheme does not cover, and characters that are not digits, get colour 0. A name
// without an entry leaves the colours as they were; false then.
bool ApplyColourScheme(AlignmentDoc& doc, const std::string& settingsPath, const std::string& name);

}  // namespace qv
