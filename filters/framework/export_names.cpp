// The rule that makes the written names blank-free, fitting and distinct, shared by every
// writer so that a name means the same row to every program that reads the file.
#include "export_names.h"

#include "export_report.h"

#include <algorithm>
#include <unordered_set>

namespace qv::exportframe {

namespace {

constexpr bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The first word of name and where it ends in name.
std::string_view Identifier(std::string_view name, std::size_t& end)
{
    std::size_t from = 0;
    while (from < name.size() && IsBlank(name[from]))
        ++from;
    end = from;
    while (end < name.size() && !IsBlank(name[end]))
        ++end;
    return name.substr(from, end - from);
}

std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// All words of name joined with "_".
std::string JoinedWords(std::string_view name)
{
    std::string out;
    std::size_t end = 0;
    for (std::string_view rest = name;; rest.remove_prefix(end)) {
        const std::string_view word = Identifier(rest, end);
        if (word.empty())
            break;
        if (!out.empty())
            out += '_';
        out += word;
    }
    return out;
}

}  // namespace

std::string_view DescriptionOf(std::string_view name)
{
    std::size_t end = 0;
    Identifier(name, end);
    return Trimmed(name.substr(end));
}

ExportNames MakeExportNames(std::span<const std::string_view> names, const NameRule& rule)
{
    const std::size_t n = names.size();
    const std::size_t widest = rule.field > 0 ? std::max(rule.field, rule.widest) : 0;
    std::vector<std::string> ids(n);
    std::vector<std::size_t> ends(n);
    for (std::size_t i = 0; i < n; ++i) {
        ids[i] = std::string(Identifier(names[i], ends[i]));
        if (rule.joinWords && ends[i] < names[i].size()) {
            std::string joined = JoinedWords(names[i]);
            if (widest == 0 || joined.size() <= widest)
                ids[i] = std::move(joined);
        }
        if (ids[i].empty())
            ids[i] = "seq" + std::to_string(i + 1);
        if (widest > 0 && ids[i].size() > widest)
            ids[i].resize(widest);
    }

    // A repeated name takes a numbered suffix that is no other row's own name. Most files have
    // none, which one set of views finds without copying a name.
    std::vector<bool> renamed(n, false);
    bool repeats = false;
    if (rule.distinct) {
        std::unordered_set<std::string_view> seen;
        seen.reserve(n);
        for (const std::string& id : ids)
            if (!seen.insert(id).second) {
                repeats = true;
                break;
            }
    }
    const std::unordered_set<std::string> own =
        repeats ? std::unordered_set<std::string>(ids.begin(), ids.end())
                : std::unordered_set<std::string>();
    std::unordered_set<std::string> used;
    if (repeats)
        used.reserve(n);
    for (std::size_t i = 0; repeats && i < n; ++i) {
        if (used.insert(ids[i]).second)
            continue;
        for (std::size_t k = 2;; ++k) {
            const std::string suffix = "_" + std::to_string(k);
            std::string base = ids[i];
            // The field widens for the suffix; only at its widest is the name cut.
            if (widest > 0 && base.size() + suffix.size() > widest)
                base.resize(widest > suffix.size() ? widest - suffix.size() : 0);
            std::string candidate = base + suffix;
            if (!own.count(candidate) && used.insert(candidate).second) {
                ids[i] = std::move(candidate);
                renamed[i] = true;
                break;
            }
        }
    }

    ExportNames out;
    if (rule.field > 0) {
        std::size_t longest = 0;
        for (const std::string& id : ids)
            longest = std::max(longest, id.size());
        out.width = std::clamp(longest, rule.field, widest);
    }

    out.names.resize(n);
    SaveReport& report = CurrentReport();
    for (std::size_t i = 0; i < n; ++i) {
        const std::string_view name = names[i];
        std::size_t end = 0;
        const std::string_view word = Identifier(name, end);
        if (rule.keepDescription && !renamed[i] && word.size() == end && word == ids[i])
            out.names[i] = std::string(name);  // already its own distinct identifier first
        else if (rule.keepDescription)
            out.names[i] = ids[i] + std::string(name.substr(end));
        else
            out.names[i] = std::move(ids[i]);
        // A format that keeps the description (in the header or a line of its own) changes
        // a name only when it changes the identifier; any other when it writes other words.
        std::size_t writtenEnd = 0;
        const bool changed = rule.keepDescription || rule.describedApart
                                 ? Identifier(out.names[i], writtenEnd) != word
                                 : out.names[i] != Trimmed(name);
        if (changed)
            report.Note("names changed", Trimmed(name), out.names[i]);
    }
    return out;
}

std::vector<SeqText> WithExportNames(std::span<const SeqText> seqs, const NameRule& rule,
                                     ExportNames& names)
{
    std::vector<std::string_view> given;
    given.reserve(seqs.size());
    for (const SeqText& s : seqs)
        given.push_back(s.name);
    names = MakeExportNames(given, rule);
    std::vector<SeqText> out(seqs.begin(), seqs.end());
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i].name = names.names[i];
    return out;
}

}  // namespace qv::exportframe
