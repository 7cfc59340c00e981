// The in-memory form of one settings file: its lines as read, so that comments, order and
// unrelated lines survive edits, with the lookups and edits of the profile semantics
// (case-insensitive sections and keys, first match wins).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class SettingsFile {
public:
    // Parses text; lines may end in LF or CR LF (the ending of the first line is kept for
    // writing).
    static SettingsFile Parse(std::string_view text);
    std::string Serialize() const;

    // Value of key in section (blanks around key and value removed), or nullopt.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    // Keys of the section in file order, each once (first spelling), empty when absent.
    std::vector<std::string> Keys(std::string_view section) const;
    // Section names in file order, each once (first spelling).
    std::vector<std::string> Sections() const;

    // Sets key=value, adding the key at the end of the section's entries or the section at
    // the end of the file when missing.
    void Set(std::string_view section, std::string_view key, std::string_view value);
    // Removes every line of the key in the section. Returns whether anything was removed.
    bool RemoveKey(std::string_view section, std::string_view key);
    // Removes the section's header and everything up to the next header.
    bool RemoveSection(std::string_view section);

private:
    struct Line {
        std::string text;     // as read, without the line ending
        bool header = false;  // "[name]"
        std::string name;     // section name (header) or key (entry), blanks removed
        bool entry = false;   // "key=value"
    };
    // Index range [begin, end) of the first section of that name, end at the next header.
    bool FindSection(std::string_view section, size_t& begin, size_t& end) const;
    static Line Classify(std::string text);

    std::vector<Line> lines_;
    bool crlf_ = false;
    bool finalNewline_ = true;
};

// ASCII case-insensitive equality, the comparison of section and key names.
bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace qv
