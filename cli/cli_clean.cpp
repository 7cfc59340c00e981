// quiravo-cli clean on the document model's clean-up operations.
#include "cli_clean.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "save_path.h"

namespace qv::cli {

namespace {

// A number within lo..hi from text, or false.
bool ReadNumber(const std::string& text, double lo, double hi, double& out)
{
    // An empty text needs its own refusal: strtod would convert nothing, leave end on the
    // terminator and return 0, which passes the checks below.
    if (text.empty())
        return false;
    char* end = nullptr;
    // strtod sets errno on overflow but does not reset it, so an older error would otherwise
    // refuse a good number. Text left over, as in "5%", and "nan", which fails both comparisons,
    // are refused too.
    errno = 0;
    out = std::strtod(text.c_str(), &end);
    return errno == 0 && end && *end == '\0' && out >= lo && out <= hi;
}

// Joins sequence names or column indices with commas; the indices 0 and 4 come out as "1, 5".
template <class T> std::string Joined(const std::vector<T>& items)
{
    std::string out;
    for (const T& item : items) {
        if (!out.empty())
            out += ", ";
        if constexpr (std::is_same_v<T, int>)
            out += std::to_string(item + 1);  // columns counted from 1, as the ruler does
        else
            out += item;
    }
    return out;
}

void ReportColumns(const std::vector<int>& gone, int width, const std::string& rule)
{
    std::printf("removed %zu of %d columns %s%s%s\n", gone.size(), width, rule.c_str(),
                gone.empty() ? "" : ": ", Joined(gone).c_str());
}

}  // namespace

int Clean(const HostEnv& env, const FileOperand& in, const FileOperand& out,
          const std::string& type, const CliArguments& args)
{
    // -1 means "not given". Both accepted ranges start at 0, so a given 0 still counts as a
    // request.
    double fraction = -1, identity = -1;
    if (!args.maxGapFraction.empty() && !ReadNumber(args.maxGapFraction, 0, 1, fraction))
        return UsageError("--max-gap-fraction takes a number from 0 to 1");
    if (!args.maxIdentity.empty() && !ReadNumber(args.maxIdentity, 0, 100, identity))
        return UsageError("--max-identity takes a percentage from 0 to 100");
    if (!args.keep.empty() && args.keep != "first" && args.keep != "longest")
        return UsageError("--keep takes first or longest");
    if (!args.keep.empty() && identity < 0)
        return UsageError("--keep belongs to --max-identity");
    if (!args.gapColumns && fraction < 0 && identity < 0)
        return UsageError("clean needs --gap-columns, --max-gap-fraction or --max-identity");
    int keyIndex = -1;
    if (const int status = OutputTypeOrExit(env, out, type, keyIndex); status != ExitOk)
        return status;
    const auto doc = ImportDocument(env, in);
    if (!doc)
        return ExitFailure;
    // Rows go first because the gap share of a column depends on the rows left: 2 gaps in 4 rows
    // are 0.5, but 1 in 3 once a gapped row is gone.
    if (identity >= 0) {
        const int before = doc->nSeqCount();
        const std::vector<std::string> gone = doc->RemoveRedundantRows(
            identity, args.keep == "longest" ? KeepRow::Longest : KeepRow::First);
        std::printf("removed %zu of %d sequences more than %s%% identical to a kept one%s%s\n",
                    gone.size(), before, args.maxIdentity.c_str(), gone.empty() ? "" : ": ",
                    Joined(gone).c_str());
    }
    if (fraction >= 0) {
        // Read in a statement of its own: C++ does not fix the order of arguments, so beside
        // RemoveColumns in the call it could be the width after the removal.
        const int width = doc->nMaxLength();
        ReportColumns(doc->RemoveColumns(false, fraction), width,
                      "with a gap share above " + args.maxGapFraction);
    }
    if (args.gapColumns) {
        // Taken afresh, so the total printed counts the columns the gap-share step left.
        const int width = doc->nMaxLength();
        ReportColumns(doc->RemoveColumns(true, 1.0), width, "holding only gaps");
    }
    std::fflush(stdout);
    return SaveDocument(env, out.path, *doc, keyIndex) == OutcomeDone ? ExitOk : ExitFailure;
}

}  // namespace qv::cli
