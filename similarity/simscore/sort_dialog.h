// The "Sort by similarity" dialog: start from the most similar pair or from a chosen sequence.
#pragma once

#include <QDialog>
#include <QStringList>

#include "button_ids.h"

class QComboBox;
class QRadioButton;

namespace qv::sim {

class SortDialog : public QDialog {
    Q_OBJECT
public:
    enum Id {
        IdOk = QV_IDOK,
        IdCancel = QV_IDCANCEL,
        IdList = 106,
        IdHelp = 107,
        IdGroup = 110,
        IdEmpty = 114,
        IdAuto = 116,
        IdFromList = 118
    };

    // names: the result dialog's names list; autoStart is selected in the list at opening.
    SortDialog(const QStringList& names, int autoStart, QWidget* parent);

    bool UseAuto() const;
    int ChosenSequence() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRadioButton* autoButton_ = nullptr;
    QRadioButton* fromListButton_ = nullptr;
    QComboBox* list_ = nullptr;
};

}  // namespace qv::sim
