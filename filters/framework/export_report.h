// What a save had to change or leave out, gathered while the file is formatted and told to the
// user once afterwards, and the options the host asked the save for.
#ifndef QV_EXPORT_REPORT_H
#define QV_EXPORT_REPORT_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qv::exportframe {

// The host's wishes for one save.
struct SaveStyle {
    // The older CR LF line ends and layouts instead of the ones other programs read.
    bool seedLayout = false;
    // The annotation lines the host hands over (see QvSaveOptions), null for none; a format
    // that writes them says so in annotationsWritten.
    const char* alignmentAnnotations = nullptr;
    const char* const* rowAnnotations = nullptr;
    mutable bool annotationsWritten = false;

    std::string_view Eol() const
    {
        return seedLayout ? std::string_view("\r\n") : std::string_view("\n");
    }
};

// Counts of each kind of change with the first example of each, in the order first met.
class SaveReport {
public:
    // One more change of kind `what`, a plural phrase ("names changed"); `before` is what the
    // document holds, `after` what the file holds instead (empty when it was left out).
    void Note(std::string_view what, std::string_view before, std::string_view after);
    bool Empty() const { return kinds_.empty(); }
    // One line: "names changed: 2 (first "Salmo gair" written as "Salmo_gair"); ...".
    std::string Text() const;

private:
    struct Kind {
        std::string what;
        std::size_t count = 0;
        std::string before;
        std::string after;
    };
    std::vector<Kind> kinds_;
};

// The report and style of the save running on this thread; outside a save, a report nobody
// reads and the default style.
SaveReport& CurrentReport();
const SaveStyle& CurrentStyle();

// Makes report and style the current ones for its lifetime.
class SaveScope {
public:
    SaveScope(SaveReport& report, const SaveStyle& style);
    ~SaveScope();
    SaveScope(const SaveScope&) = delete;
    SaveScope& operator=(const SaveScope&) = delete;

private:
    SaveReport* report_;
    const SaveStyle* style_;
};

}  // namespace qv::exportframe

#endif
