// The help pages' index: which page answers which context number, and the topic titles the
// search list offers. Read from one text file of "context<TAB>page<TAB>title" lines; the
// words of the pages beside it are read too, so a search finds a topic by its text.
#pragma once

#include <QList>
#include <QMap>
#include <QString>

namespace qv {

class HelpIndex {
public:
    struct Topic {
        QString page;  // relative to the help directory
        QString title;
    };

    // Reads the index file; false when it cannot be read (the index is then empty).
    bool Load(const QString& indexFile);

    // The page of a context number, empty when the context has none.
    QString PageFor(int context) const;
    // Every topic once (by page), sorted by title without regard to case.
    QList<Topic> Topics() const;
    // Topics whose title contains key (case-insensitive), then those whose page text does;
    // all of them for an empty key.
    QList<Topic> Matching(const QString& key) const;
    QList<int> Contexts() const { return pages_.keys(); }

private:
    QMap<int, QString> pages_;
    QMap<QString, QString> titles_;  // page -> title
    QMap<QString, QString> texts_;   // page -> its words without markup
};

}  // namespace qv
