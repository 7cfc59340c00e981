// Texts of a similarity table, formatted without regard to the process locale.
#include "score_text.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>

namespace qv::sim {

// A part goes in whole or not at all, so a cut text ends between parts. Once one part is refused,
// later ones are too, even if they would fit, which keeps the text a true beginning of the full
// one.
bool LimitedText::Append(std::string_view part)
{
    if (truncated_)
        return false;
    // Reaching the limit exactly is allowed: with limit 10 and 6 characters held, a part of 4 fits
    // and one of 5 does not.
    if (text_.size() + part.size() > limit_) {
        truncated_ = true;
        return false;
    }
    text_.append(part);
    return true;
}

std::string FormatG(double value, int width, int precision)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general,
                                   precision < 1 ? 1 : precision);
    // to_chars writes no terminating NUL, so the end comes from res.ptr.
    std::string s(buf, res.ptr);
    if (static_cast<int>(s.size()) < width)
        s.insert(0, width - s.size(), ' ');
    return s;
}

namespace {

std::string FormatInt(const char* format, int value)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

std::string TableValue(const ScoreMatrix& s, int i, int j)
{
    // Three significant digits: 87.456 gives "87.5", while a raw sum of 1234 gives "1.23e+03".
    std::string v = FormatG(s.Value(i, j), 4, 3);
    v += IsPercentMode(s.Mode()) ? "%\t" : "\t";
    return v;
}

}  // namespace

std::string ColumnNumbersText(int n)
{
    std::string text;
    for (int j = 1; j <= n; ++j)
        text += FormatInt("%4d\t", j);
    return text;
}

std::string RowNumbersText(int n)
{
    std::string text;
    for (int i = 1; i <= n; ++i)
        text += FormatInt("%-d\r\n", i);
    return text;
}

void AppendTableRow(const ScoreMatrix& s, int i, LimitedText& out, std::string_view lineEnd)
{
    // Stopping below the diagonal leaves row 0 with its mark alone.
    for (int j = 0; j < i; ++j)
        if (!out.Append(TableValue(s, i, j)))
            return;
    // Mark and line end form one part, so the limit cannot separate them.
    std::string mark = "    -\t";
    mark += lineEnd;
    out.Append(mark);
}

LimitedText TableBodyText(const ScoreMatrix& s, std::size_t limit)
{
    LimitedText out(limit);
    for (int i = 0; i < s.Size() && !out.Truncated(); ++i)
        AppendTableRow(s, i, out, "\r\n");
    return out;
}

std::string TotalText(const ScoreMatrix& s)
{
    std::string t = FormatG(s.Total(), 0, 6);
    if (IsPercentMode(s.Mode()))
        t += '%';
    return t;
}

std::string NameEntry(int documentRow, std::string_view name)
{
    std::string e = FormatInt("%6d. ", documentRow);
    e.append(name);
    return e;
}

// The results of most Append calls can be ignored, because a truncated text refuses everything
// after it, names included.
LimitedText LabelledTableText(const ScoreMatrix& s, const std::vector<std::string>& names,
                              std::size_t limit, std::string_view lineEnd)
{
    LimitedText out(limit);
    out.Append("\t");
    for (int j = 1; j <= s.Size(); ++j)
        out.Append(FormatInt("%4d\t", j));
    out.Append(lineEnd);
    for (int i = 0; i < s.Size() && !out.Truncated(); ++i) {
        out.Append(FormatInt("%d\t", i + 1));
        AppendTableRow(s, i, out, lineEnd);
    }
    for (const std::string& name : names) {
        std::string line = name;
        line += lineEnd;
        if (!out.Append(line))
            break;
    }
    return out;
}

std::vector<std::string> ReportLines(std::string_view title, const ScoreMatrix& s,
                                     const std::vector<std::string>& names)
{
    const bool percent = IsPercentMode(s.Mode());
    // Unpadded, since the widths are measured first. In Abs mode 123 becomes "1.2e+02".
    const auto value = [&](int i, int j) {
        std::string v = FormatG(s.Value(i, j), 0, percent ? 3 : 2);
        if (percent)
            v += '%';
        return v;
    };
    // Starting from the digits of the row count makes the row and column numbers fit too.
    std::size_t widest = std::to_string(s.Size()).size();
    for (int i = 0; i < s.Size(); ++i)
        for (int j = 0; j < i; ++j)
            widest = std::max(widest, value(i, j).size());
    const int width = static_cast<int>(std::max<std::size_t>(8, widest + 1));
    // The min keeps the unsigned subtraction from wrapping if a text is longer than the field; it
    // then gets no padding.
    const auto field = [width](const std::string& text) {
        return std::string(static_cast<std::size_t>(width) -
                               std::min<std::size_t>(text.size(), width),
                           ' ') +
               text;
    };
    std::vector<std::string> lines;
    lines.emplace_back(title);
    lines.emplace_back("Similarity on PAM250");
    std::string numbers;
    for (int j = 1; j <= s.Size(); ++j)
        numbers += field(std::to_string(j));
    lines.push_back(numbers);
    for (int i = 0; i < s.Size(); ++i) {
        std::string row = field(std::to_string(i + 1));
        for (int j = 0; j < i; ++j)
            row += field(value(i, j));
        row += field("-");
        lines.push_back(row);
    }
    // Unlike TotalText this takes LowerSum, so percent modes print the sum undivided by the number
    // of pairs.
    std::string total = "         Total: " + FormatG(s.LowerSum(), 0, 6);
    if (percent)
        total += '%';
    lines.push_back(total);
    for (const std::string& name : names)
        lines.push_back(name);
    return lines;
}

int WidestField(std::string_view text)
{
    std::size_t widest = 0, start = 0;
    // Runs one step past the end so that a last field without a terminator counts; the size test
    // comes first, so text[i] is not read there.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\t' || text[i] == '\r' || text[i] == '\n') {
            widest = std::max(widest, i - start);
            start = i + 1;
        }
    }
    return static_cast<int>(widest);
}

std::vector<std::string> WrapAtFields(std::string_view line, std::size_t width)
{
    std::vector<std::string> pieces;
    // A width of 0 would cut nothing off and loop forever.
    width = std::max<std::size_t>(width, 1);
    while (line.size() > width) {
        std::size_t cut = 0;
        // Searches backwards for the last start of a blank run. With width 10, "      12      345"
        // is cut at 8, and the blanks stay with "      345". Index width is readable because the
        // line is longer than that, and leading blanks never match, so each cut removes something.
        for (std::size_t p = width; p > 0; --p)
            if (line[p] == ' ' && line[p - 1] != ' ') {
                cut = p;
                break;
            }
        if (cut == 0)
            cut = width;
        pieces.emplace_back(line.substr(0, cut));
        line.remove_prefix(cut);
    }
    // An empty line still yields one empty piece, so it keeps its place on the page.
    pieces.emplace_back(line);
    return pieces;
}

}  // namespace qv::sim
