// The sequence-list dialog of the import filters: the entries of the file, one or many to
// choose, and the description of the focused entry, as the filter's request describes them.
#pragma once

#include "filter_ui.h"

#include <QDialog>
#include <QStringList>
#include <vector>

class QHBoxLayout;
class QLabel;
class QListWidget;

namespace qv::filterui {

class SeqListDialog : public QDialog {
public:
    explicit SeqListDialog(const QvSeqListRequest& request);

    // The chosen list rows in ascending order, once the dialog was confirmed.
    const std::vector<int>& Chosen() const { return chosen_; }

private:
    // Widens the list to the names it shows, within the screen.
    void FitListToNames(const QStringList& names);
    void UpdateDescription();
    void Confirm();
    void ShowAbout();

    const QvSeqListRequest& request_;
    bool single_ = false;
    std::vector<int> chosen_;
    QListWidget* list_ = nullptr;
    QLabel* description_ = nullptr;
    QHBoxLayout* top_ = nullptr;  // the list beside the buttons and the description
};

// The filter's About box: its about text and an Ok button.
class FilterAboutDialog : public QDialog {
public:
    FilterAboutDialog(const char* aboutText, QWidget* parent);
};

}  // namespace qv::filterui
