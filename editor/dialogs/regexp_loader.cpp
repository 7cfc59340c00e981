// Loading regexp.so and looking up SetExpression and FindExpression by name (then in upper
// case, as every library entry is looked up), and the optional entries beside them.
#include "regexp_loader.h"

#include "runtime_layout.h"

#include <QString>

namespace qv {
namespace {
QString& OverridePath()
{
    static QString path;
    return path;
}

QFunctionPointer Entry(QLibrary& lib, const char* name)
{
    if (QFunctionPointer f = lib.resolve(name))
        return f;
    return lib.resolve(QByteArray(name).toUpper().constData());
}
}  // namespace

void RegexpLoader::SetLibraryPath(const QString& path)
{
    OverridePath() = path;
}

bool RegexpLoader::Load()
{
    Unload();
    QStringList candidates;
    if (!OverridePath().isEmpty()) {
        candidates << OverridePath();
    } else {
        // The program's library folder first, as for every plug-in, then the system's search.
        candidates << QString::fromStdString(CurrentLayout().libraryDir + "regexp.so")
                   << QStringLiteral("regexp.so");
    }
    for (const QString& file : candidates) {
        lib_.setFileName(file);
        if (!lib_.load())
            continue;
        entries_.setExpression = reinterpret_cast<SetExpressionFn>(Entry(lib_, "SetExpression"));
        entries_.findExpression = reinterpret_cast<FindExpressionFn>(Entry(lib_, "FindExpression"));
        // Optional: libraries of the two-entry contract lack them and keep working.
        entries_.setExpressionReporting =
            reinterpret_cast<SetExpressionReportingFn>(Entry(lib_, "SetExpressionReporting"));
        entries_.findExpressionIn =
            reinterpret_cast<FindExpressionInFn>(Entry(lib_, "FindExpressionIn"));
        if (entries_.Loaded())
            return true;
        Unload();
    }
    return false;
}

void RegexpLoader::Unload()
{
    entries_ = RegexEntries{};
    if (lib_.isLoaded())
        lib_.unload();
}

}  // namespace qv
