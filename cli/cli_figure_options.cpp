// Figure option values: whole numbers in their ranges, ranges as A-B (or A alone) counted from 1.
#include "cli_figure_options.h"

#include <charconv>

namespace qv::cli {

namespace {

// The whole text must be a number: "12x", "+5", " 5" and an empty text fail. A number outside low
// to high is still stored in value, so the result has to be checked before value is used.
bool Number(const std::string& text, int low, int high, int& value)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && value >= low && value <= high;
}

bool Range(const std::string& text, int& first, int& last)
{
    const size_t dash = text.find('-');
    if (dash == std::string::npos)
        return Number(text, 1, 1 << 30, first) && (last = first, true);
    // first is read before it serves as the lower limit of last: "3-8" passes, "8-3" fails. "-5"
    // and "3-" fail on their empty half.
    return Number(text.substr(0, dash), 1, 1 << 30, first) &&
           Number(text.substr(dash + 1), first, 1 << 30, last);
}

}  // namespace

std::string FigureProblem(const CliArguments& a)
{
    int n = 0, m = 0;
    if (!a.wrap.empty() && !Number(a.wrap, 1, 1 << 30, n))
        return "--wrap needs a number of columns, 1 or more";
    if (!a.rows.empty() && !Range(a.rows, n, m))
        return "--rows needs A-B, the first and last row counted from 1";
    if (!a.columns.empty() && !Range(a.columns, n, m))
        return "--columns needs A-B, the first and last column counted from 1";
    if (!a.dpi.empty() && !Number(a.dpi, 10, 2400, n))
        return "--dpi needs a resolution from 10 to 2400";
    if (!a.font.empty()) {
        // The last comma separates the size, so a family may contain commas itself. "Sans" and
        // "Sans,12" pass; ",12" has no family and "Sans,Bold" no number.
        const size_t comma = a.font.rfind(',');
        if (comma == 0 ||
            (comma != std::string::npos && !Number(a.font.substr(comma + 1), 4, 400, n)))
            return "--font needs FAMILY or FAMILY,SIZE (a size in pixels from 4 to 400)";
    }
    return {};
}

// Relies on FigureProblem having accepted a, as the results of Number and Range are ignored here.
// Options not given leave the job's fields as they were.
void FillFigureJob(const CliArguments& a, QvCliOutputJob& job)
{
    if (!a.wrap.empty())
        Number(a.wrap, 1, 1 << 30, job.wrap);
    if (!a.rows.empty())
        Range(a.rows, job.firstRow, job.lastRow);
    if (!a.columns.empty())
        Range(a.columns, job.firstColumn, job.lastColumn);
    if (!a.dpi.empty())
        Number(a.dpi, 10, 2400, job.dpi);
    // Points into a.font, so a must outlive the job and its font stay unchanged.
    job.font = a.font.empty() ? nullptr : a.font.c_str();
}

}  // namespace qv::cli
