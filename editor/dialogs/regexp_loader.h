// Loads the regular-expression companion library (regexp.so) for the Find dialog: from the
// program directory first, then by the system's search; unloads it again on request.
#pragma once

#include "find_next.h"

#include <QLibrary>
#include <QString>

namespace qv {

class RegexpLoader {
public:
    ~RegexpLoader() { Unload(); }

    // true when the library and both entries were found.
    bool Load();
    void Unload();
    const RegexEntries& Entries() const { return entries_; }

    // Where the library is looked for instead of the usual places (tests); empty: the
    // program directory, then the system's search.
    static void SetLibraryPath(const QString& path);

private:
    QLibrary lib_;
    RegexEntries entries_;
};

}  // namespace qv
