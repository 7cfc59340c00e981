// Parsing, lookups and edits of one settings file held as lines.
#include "settings_file.h"

#include "text_string.h"

namespace qv {

namespace {

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

SettingsFile::Line SettingsFile::Classify(std::string text)
{
    Line line;
    std::string_view t = Trim(text);
    if (!t.empty() && t.front() == '[') {
        size_t close = t.find(']');
        if (close != std::string_view::npos) {
            line.header = true;
            line.name = std::string(Trim(t.substr(1, close - 1)));
        }
    } else if (!t.empty() && t.front() != ';') {
        size_t eq = t.find('=');
        if (eq != std::string_view::npos) {
            std::string_view key = Trim(t.substr(0, eq));
            if (!key.empty()) {
                line.entry = true;
                line.name = std::string(key);
            }
        }
    }
    line.text = std::move(text);
    return line;
}

SettingsFile SettingsFile::Parse(std::string_view text)
{
    SettingsFile file;
    if (text.empty())
        return file;
    size_t start = 0;
    bool first = true;
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        size_t end = (nl == std::string_view::npos) ? text.size() : nl;
        std::string_view raw = text.substr(start, end - start);
        bool cr = !raw.empty() && raw.back() == '\r';
        if (cr)
            raw.remove_suffix(1);
        if (first) {
            file.crlf_ = cr;
            first = false;
        }
        file.lines_.push_back(Classify(std::string(raw)));
        if (nl == std::string_view::npos) {
            file.finalNewline_ = false;
            break;
        }
        start = nl + 1;
    }
    return file;
}

std::string SettingsFile::Serialize() const
{
    const char* eol = crlf_ ? "\r\n" : "\n";
    std::string out;
    for (size_t i = 0; i < lines_.size(); ++i) {
        out += lines_[i].text;
        // The last line keeps a missing final line ending as it was.
        if (i + 1 < lines_.size() || finalNewline_)
            out += eol;
    }
    return out;
}

bool SettingsFile::FindSection(std::string_view section, size_t& begin, size_t& end) const
{
    std::string_view want = Trim(section);
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (!lines_[i].header || !EqualsNoCase(lines_[i].name, want))
            continue;
        begin = i;
        end = i + 1;
        while (end < lines_.size() && !lines_[end].header)
            ++end;
        return true;
    }
    return false;
}

std::optional<std::string> SettingsFile::Value(std::string_view section, std::string_view key) const
{
    size_t begin = 0, end = 0;
    if (!FindSection(section, begin, end))
        return std::nullopt;
    std::string_view want = Trim(key);
    for (size_t i = begin + 1; i < end; ++i) {
        const Line& line = lines_[i];
        if (!line.entry || !EqualsNoCase(line.name, want))
            continue;
        std::string_view t = line.text;
        return std::string(Trim(t.substr(t.find('=') + 1)));
    }
    return std::nullopt;
}

std::vector<std::string> SettingsFile::Keys(std::string_view section) const
{
    std::vector<std::string> keys;
    size_t begin = 0, end = 0;
    if (!FindSection(section, begin, end))
        return keys;
    for (size_t i = begin + 1; i < end; ++i) {
        const Line& line = lines_[i];
        if (!line.entry)
            continue;
        bool seen = false;
        for (const std::string& k : keys)
            seen = seen || EqualsNoCase(k, line.name);
        if (!seen)
            keys.push_back(line.name);
    }
    return keys;
}

std::vector<std::string> SettingsFile::Sections() const
{
    std::vector<std::string> names;
    for (const Line& line : lines_) {
        if (!line.header)
            continue;
        bool seen = false;
        for (const std::string& n : names)
            seen = seen || EqualsNoCase(n, line.name);
        if (!seen)
            names.push_back(line.name);
    }
    return names;
}

void SettingsFile::Set(std::string_view section, std::string_view key, std::string_view value)
{
    std::string_view k = Trim(key);
    std::string_view s = Trim(section);
    size_t begin = 0, end = 0;
    if (!FindSection(s, begin, end)) {
        // A new section goes at the end, set off by an empty line from what precedes it.
        if (!lines_.empty() && !Trim(lines_.back().text).empty())
            lines_.push_back(Classify(""));
        lines_.push_back(Classify("[" + std::string(s) + "]"));
        lines_.push_back(Classify(std::string(k) + "=" + std::string(value)));
        finalNewline_ = true;
        return;
    }
    size_t lastEntry = begin;
    for (size_t i = begin + 1; i < end; ++i) {
        Line& line = lines_[i];
        if (!line.entry)
            continue;
        if (EqualsNoCase(line.name, k)) {
            // Keep the spelling the file already uses for the key.
            line = Classify(line.name + "=" + std::string(value));
            return;
        }
        lastEntry = i;
    }
    // After the section's last entry, so trailing comments and blank lines stay where they are.
    lines_.insert(lines_.begin() + static_cast<long>(lastEntry) + 1,
                  Classify(std::string(k) + "=" + std::string(value)));
}

bool SettingsFile::RemoveKey(std::string_view section, std::string_view key)
{
    size_t begin = 0, end = 0;
    if (!FindSection(section, begin, end))
        return false;
    std::string_view want = Trim(key);
    bool removed = false;
    for (size_t i = end; i-- > begin + 1;) {
        if (lines_[i].entry && EqualsNoCase(lines_[i].name, want)) {
            lines_.erase(lines_.begin() + static_cast<long>(i));
            removed = true;
        }
    }
    return removed;
}

bool SettingsFile::RemoveSection(std::string_view section)
{
    size_t begin = 0, end = 0;
    if (!FindSection(section, begin, end))
        return false;
    lines_.erase(lines_.begin() + static_cast<long>(begin),
                 lines_.begin() + static_cast<long>(end));
    return true;
}

}  // namespace qv
