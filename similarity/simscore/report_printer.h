// Prints the similarity report on a chosen printer, with a small dialog that can cancel it.
#pragma once

#include <string>
#include <vector>

class QPrinter;
class QWidget;

namespace qv::sim {

// Prints lines (cut between fields into pieces of at most kReportLineLimit characters, and of
// no more than fit the printable width) top to bottom in
// 0.1 mm units: x 10 mm, one line height (font height + 0.2 mm) apart, a new page when the
// next lines would run past the printable height. While printing, resultDialog is disabled
// and the "Similarity Module" dialog offers Cancel. Returns true when the job was finished,
// false when it failed or was cancelled (the job is then aborted).
bool PrintReport(QPrinter& printer, const std::vector<std::string>& lines, QWidget* resultDialog);

inline constexpr int kReportLineLimit = 255;

}  // namespace qv::sim
