// The scan and the queries of the formats parsed whole: one pass over the file fills the
// rows, which every later query reads without touching the file again.
#include "parsed_format.h"

#include <algorithm>

namespace qv::reader {

ScanResult ParsedFormat::Scan(LineReader& in, bool forDialog, ScanOutput& out)
{
    out = ScanOutput{};
    Reset();
    if (!in.Seek(0) || !Parse(in, rows_) || in.LineTooLong())
        return ScanResult::NotPositioned;
    for (const ParsedRow& row : rows_) {
        if (row.name.empty())
            return ScanResult::NoName;
        out.entries.push_back({0, row.name});
        if (forDialog)
            out.listNames.push_back(row.listName.empty() ? row.name : row.listName);
    }
    return ScanResult::Complete;
}

bool ParsedFormat::Description(LineReader&, const std::vector<EntryRef>& entries, int index,
                               std::string& out)
{
    if (index < 0 || static_cast<std::size_t>(index) >= rows_.size())
        return false;
    const ParsedRow& row = rows_[index];
    out = !row.description.empty() ? row.description
          : !row.listName.empty()  ? row.listName
                                   : row.name;
    return true;
}

bool ParsedFormat::Letters(LineReader&, const std::vector<EntryRef>&, int index, std::string& out)
{
    if (index < 0 || static_cast<std::size_t>(index) >= rows_.size())
        return false;
    out += rows_[index].letters;
    return true;
}

long ParsedFormat::MaxLength(LineReader&, const std::vector<EntryRef>&,
                             const std::vector<int>& chosen)
{
    std::size_t longest = 0;
    for (int c : chosen)
        if (c >= 0 && static_cast<std::size_t>(c) < rows_.size())
            longest = std::max(longest, rows_[c].letters.size());
    return static_cast<long>(longest);
}

ParsedRow& RowsByName::Find(std::string_view name)
{
    if (expected_ < rows_.size() && rows_[expected_].name == name)
        return rows_[expected_++];
    std::size_t r;
    const auto it = index_.find(name);
    if (it != index_.end()) {
        r = it->second;
    } else {
        r = rows_.size();
        rows_.push_back(ParsedRow{std::string(name), {}, {}, {}});
        index_.emplace(std::string(name), r);
    }
    expected_ = r + 1;
    return rows_[r];
}

void RowsByName::StartAlignment()
{
    first_ = expected_ = rows_.size();
    index_.clear();
}

void ParsedFormat::Reset()
{
    rows_.clear();
    rows_.shrink_to_fit();
}

}  // namespace qv::reader
