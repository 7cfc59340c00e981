// The modal result dialog of the similarity module: the pair table with its number strips,
// scope and mode choices, names list, total, and the Sort, Copy, Print and Help actions.
#pragma once

#include <QDialog>

#include "../core/scoring_session.h"
#include "button_ids.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace qv::sim {

class ResultDialog : public QDialog {
    Q_OBJECT
public:
    // The session must already hold the scored All scope.
    ResultDialog(ScoringSession& session, const AddFuncParams& params, QWidget* owner);

    // Control ids of the dialog (also stored in each control's "controlId" property).
    enum Id {
        IdOk = QV_IDOK,
        IdCancel = QV_IDCANCEL,
        IdTable = 101,
        IdColumns = 102,
        IdPrint = 103,
        IdCopy = 104,
        IdRows = 105,
        IdNames = 106,
        IdHelp = 107,
        IdScopeBox = 109,
        IdModeBox = 108,
        IdIdent = 110,
        IdAll = 111,
        IdBlock = 112,
        IdMark = 113,
        IdTotal = 114,
        IdAbs = 115,
        IdPercent = 116,
        IdSort = 117
    };

    void CopyToClipboard();
    void Print();
    void Sort();

private:
    void ChooseMode(ScoreMode mode);
    void ChooseScope(ScoreScope scope);
    void FillNames();
    void ShowResults();
    void FollowVertical(int value);
    void FollowHorizontal(int value);
    void OutOfMemory();

    ScoringSession& session_;
    const AddFuncParams& params_;
    QPlainTextEdit* table_ = nullptr;
    QPlainTextEdit* columns_ = nullptr;
    QPlainTextEdit* rows_ = nullptr;
    QComboBox* names_ = nullptr;
    QLabel* total_ = nullptr;
    QRadioButton* blockButton_ = nullptr;
    QRadioButton* markButton_ = nullptr;
    QPushButton* sortButton_ = nullptr;
    bool following_ = false;
};

}  // namespace qv::sim
