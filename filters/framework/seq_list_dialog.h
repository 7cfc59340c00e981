// The sequence-list dialog of the import filters: the entries of the file, one or many to
// choose, and the description of the focused entry.
#pragma once

#include "reader_format.h"

#include <QDialog>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace qv::reader {

class SeqListDialog : public QDialog {
public:
    SeqListDialog(ReaderFormat& format, LineReader& reader, const ScanOutput& scan,
                  ScanResult scanResult, const std::string& fileName, int mode,
                  QWidget* parent);

    // The chosen file positions in ascending order, once the dialog was confirmed.
    const std::vector<int>& Chosen() const { return chosen_; }

private:
    void UpdateDescription();
    void Confirm();
    void ShowAbout();

    ReaderFormat& format_;
    LineReader& reader_;
    const ScanOutput& scan_;
    bool single_ = false;
    std::vector<int> chosen_;
    QListWidget* list_ = nullptr;
    QLabel* description_ = nullptr;
};

// The filter's About box: its about text and an Ok button.
class FilterAboutDialog : public QDialog {
public:
    FilterAboutDialog(const FormatTexts& texts, QWidget* parent);
};

}  // namespace qv::reader
