// Parsing and lookups of the help index file.
#include "help_index.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <algorithm>

namespace qv {

// Reads a tab-separated index of help contexts, pages and titles, then loads the words of the
// listed pages for searching. Load empties the three maps before opening the file, so a failed
// call leaves an empty index. Topics gives the pages sorted by title, and Matching filters that
// list.
bool HelpIndex::Load(const QString& indexFile)
{
    pages_.clear();
    titles_.clear();
    texts_.clear();
    QFile file(indexFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    while (!in.atEnd()) {
        QString line = in.readLine();
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        QStringList fields = line.split(QLatin1Char('\t'));
        // Needs context number, page and title, as in "12", "edit.html", "Editing"; shorter lines
        // are skipped.
        if (fields.size() < 3)
            continue;
        bool ok = false;
        int context = fields[0].trimmed().toInt(&ok);
        QString page = fields[1].trimmed();
        // A page name with ".." could lead out of the index file's directory.
        if (!ok || page.isEmpty() || page.contains(QLatin1String("..")))
            continue;
        // The first line for a context wins, as does the first title for a page. Several contexts
        // may share one page.
        if (!pages_.contains(context))
            pages_.insert(context, page);
        if (!titles_.contains(page))
            titles_.insert(page, fields[2].trimmed());
    }
    // The pages' words, for the search: markup and entities go, runs of blanks become one.
    static const QRegularExpression markup(QStringLiteral("<[^>]*>|&[a-zA-Z#0-9]+;"));
    const QDir dir = QFileInfo(indexFile).absoluteDir();
    for (auto it = titles_.cbegin(); it != titles_.cend(); ++it) {
        QFile page(dir.filePath(it.key()));
        // A page that cannot be read keeps its title and is found by that alone.
        if (page.open(QIODevice::ReadOnly | QIODevice::Text))
            texts_.insert(it.key(), QString::fromUtf8(page.readAll())
                                        .replace(markup, QStringLiteral(" "))
                                        .simplified());
    }
    return true;
}

QString HelpIndex::PageFor(int context) const
{
    return pages_.value(context);
}

QList<HelpIndex::Topic> HelpIndex::Topics() const
{
    QList<Topic> topics;
    for (auto it = titles_.cbegin(); it != titles_.cend(); ++it)
        topics.push_back({it.key(), it.value()});
    std::stable_sort(topics.begin(), topics.end(), [](const Topic& a, const Topic& b) {
        return a.title.compare(b.title, Qt::CaseInsensitive) < 0;
    });
    return topics;
}

QList<HelpIndex::Topic> HelpIndex::Matching(const QString& key) const
{
    QList<Topic> all = Topics();
    QString k = key.trimmed();
    if (k.isEmpty())
        return all;
    // Title matches come before pages that match only in their text; both groups keep the title
    // order.
    QList<Topic> found, inText;
    for (const Topic& t : all) {
        if (t.title.contains(k, Qt::CaseInsensitive))
            found.push_back(t);
        else if (texts_.value(t.page).contains(k, Qt::CaseInsensitive))
            inText.push_back(t);
    }
    return found + inText;
}

}  // namespace qv
