// The texts of a similarity table: column and row numbers, the table body, the total, the
// names list, the labelled copy text and the printed report's lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "score_matrix.h"

namespace qv::sim {

// Longest table body or copied text the result dialog shows or copies.
inline constexpr std::size_t kTextLimit = 32767;

// A text that stops growing before it would pass its limit.
class LimitedText {
public:
    explicit LimitedText(std::size_t limit = kTextLimit) : limit_(limit) {}
    // Appends part unless the text would then pass the limit; from then on nothing more is
    // appended and Truncated() is true.
    bool Append(std::string_view part);
    bool Truncated() const { return truncated_; }
    const std::string& Text() const { return text_; }
    std::string Take() { return std::move(text_); }

private:
    std::size_t limit_;
    bool truncated_ = false;
    std::string text_;
};

// printf-style "%W.Pg" with a "." decimal point whatever the process locale.
std::string FormatG(double value, int width, int precision);

// "%4d\t" for 1..n.
std::string ColumnNumbersText(int n);
// "%-d\r\n" for 1..n.
std::string RowNumbersText(int n);
// One table row's values and diagonal mark: S(i,0..i-1) as "%4.3g%%\t" (percent modes) or
// "%4.3g\t", then "    -\t\r\n".
void AppendTableRow(const ScoreMatrix& s, int i, LimitedText& out, std::string_view lineEnd);
// The lower triangle, one row per line.
LimitedText TableBodyText(const ScoreMatrix& s, std::size_t limit = kTextLimit);
// The dialog's total: "%g%%" in percent modes, "%g" in Abs mode.
std::string TotalText(const ScoreMatrix& s);
// A names list entry: "%6d. %s".
std::string NameEntry(int documentRow, std::string_view name);
// The labelled table (a tab and the column numbers, then each row led by "%d\t") followed by
// every names entry on a line of its own.
LimitedText LabelledTableText(const ScoreMatrix& s, const std::vector<std::string>& names,
                              std::size_t limit = kTextLimit, std::string_view lineEnd = "\r\n");
// The printed report, one element per line, without line ends. Every number field has one
// width, wide enough for the widest value and a blank before it, so the columns stay aligned.
std::vector<std::string> ReportLines(std::string_view title, const ScoreMatrix& s,
                                     const std::vector<std::string>& names);
// Characters of the longest field of a text whose fields end at tabs and line ends.
int WidestField(std::string_view text);
// A line cut into pieces of at most width characters. A cut falls where a run of blanks
// begins, so a number (or a word) is never split; only a piece without such a place is cut
// at width.
std::vector<std::string> WrapAtFields(std::string_view line, std::size_t width);

}  // namespace qv::sim
