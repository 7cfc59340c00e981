// Help: every context number the program can open has a page that exists, pages link only to
// pages that exist, the search field filters the topics, and a single-instance lock.
#include "help_index.h"
#include "help_window.h"
#include "menu_tables.h"
#include "single_instance.h"
#include "string_table.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include <set>

namespace {

// QV_BIN_DIR is a string literal defined by the build and joined to "/help" at compile time, so
// the tests read the help pages found under that directory.
const QString kHelpDir = QStringLiteral(QV_BIN_DIR "/help");

// Every context number the program opens help for.
std::set<int> ProgramContexts()
{
    // A set, because the same command can stand in several menus and on toolbars, and each id
    // needs checking only once.
    std::set<int> ids;
    for (int menuId : {40, 42, 43, 44})
        for (const qv::MenuEntry& e : qv::MenuTable(menuId))
            if (e.kind == qv::MenuEntry::Item)
                ids.insert(e.id);
    for (auto set : {qv::ToolbarSet::Frame, qv::ToolbarSet::Editor, qv::ToolbarSet::SourceView})
        for (const qv::ToolButtonEntry& b : qv::ToolbarButtons(set))
            if (b.command != 0)
                ids.insert(b.command);
    // The nine ids of the recent-file entries, which are put on the File popups at run time.
    for (int id = 1122; id <= 1130; ++id)
        ids.insert(id);
    for (int id = 7000; id < 7200; ++id)
        if (qv::HasText(id))
            ids.insert(id);
    for (int id = 21; id <= 36; ++id)
        ids.insert(id);
    return ids;
}

TEST(HelpTest, EveryContextHasAnExistingPage)
{
    qv::HelpIndex index;
    ASSERT_TRUE(index.Load(QDir(kHelpDir).filePath(QString::fromLatin1(qv::kHelpIndexFile))));
    for (int id : ProgramContexts()) {
        QString page = index.PageFor(id);
        // Checked apart from the file: for an empty name filePath() gives the help directory
        // itself, which exists, so the next check alone would pass.
        EXPECT_FALSE(page.isEmpty()) << "no topic for context " << id;
        EXPECT_TRUE(QFile::exists(QDir(kHelpDir).filePath(page))) << page.toStdString();
    }
}

TEST(HelpTest, LinksBetweenPagesResolve)
{
    QDir dir(kHelpDir);
    // Takes only targets free of "#" and ":", so a plain "undo.html" is checked, while links with
    // an anchor and addresses with a scheme are passed over.
    QRegularExpression href(QStringLiteral("href=\"([^\"#:]+)\""));
    const QStringList pages = dir.entryList({QStringLiteral("*.html")});
    // Without this a missing or empty help directory would leave the loop nothing to do and the
    // test would pass.
    ASSERT_GT(pages.size(), 10);
    for (const QString& page : pages) {
        QFile f(dir.filePath(page));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(f.readAll());
        for (auto it = href.globalMatch(text); it.hasNext();) {
            QString target = it.next().captured(1);
            EXPECT_TRUE(dir.exists(target)) << page.toStdString() << " -> " << target.toStdString();
        }
    }
}

TEST(HelpTest, SearchFieldFiltersTopics)
{
    qvtest::App();
    qv::HelpWindow window(kHelpDir);
    // An empty search lists all topics; their count is the measure that each filtered list must
    // stay below.
    window.ShowSearch(QString());
    int all = window.TopicList()->count();
    EXPECT_GT(all, 20);
    // Topics whose title holds the word come first; then those whose page text does ("gap"
    // is in no title, but the pages on managing sequences and preferences are about gaps).
    struct Case {
        const char* key;
        // A whole title in its exact spelling, since contains() on a string list compares complete
        // entries. The key may differ in case.
        const char* mustList;
        bool inTitle;
    } cases[] = {{"print", "Print the alignment", true},
                 {"FIND", "Find text", true},
                 {"recent", "Recently opened files", true},
                 {"gap", "Managing sequences", false},
                 {"Gaps", "Preferences", false}};
    for (const Case& c : cases) {
        window.SearchField()->setText(QString::fromLatin1(c.key));
        QStringList titles;
        for (int i = 0; i < window.TopicList()->count(); ++i)
            titles << window.TopicList()->item(i)->text();
        EXPECT_LT(titles.size(), all);
        EXPECT_TRUE(titles.contains(QString::fromLatin1(c.mustList))) << c.key;
        if (c.inTitle) {
            EXPECT_TRUE(titles.front().contains(QString::fromLatin1(c.key), Qt::CaseInsensitive));
        }
        // Turns true at the first title without the word, after which another title match is an
        // error. Title, title, page text passes; title, page text, title fails.
        bool titlesDone = false;
        for (const QString& t : titles) {
            const bool inTitle = t.contains(QString::fromLatin1(c.key), Qt::CaseInsensitive);
            EXPECT_FALSE(inTitle && titlesDone) << c.key << ": title matches come first";
            titlesDone = titlesDone || !inTitle;
        }
    }
    window.SearchField()->setText(QStringLiteral("zzzz"));
    EXPECT_EQ(window.TopicList()->count(), 0);
    window.SearchField()->setText(QStringLiteral("undo"));
    // setText() only refilters the list and does not emit returnPressed, so the signal is sent by
    // hand to open the topic found.
    emit window.SearchField()->returnPressed();
    EXPECT_EQ(window.CurrentPage(), QStringLiteral("undo.html"));
    window.close();
}

TEST(HelpTest, UnknownContextShowsTheContents)
{
    qvtest::App();
    qv::HelpWindow window(kHelpDir);
    window.ShowContext(123456);
    EXPECT_EQ(window.CurrentPage(), QStringLiteral("index.html"));
    window.ShowContext(7053);
    EXPECT_EQ(window.CurrentPage(), QStringLiteral("msg_7053.html"));
    // CurrentPage() gives only a name; text in the browser shows that the page was really loaded.
    EXPECT_FALSE(window.Browser()->toPlainText().isEmpty());
    window.close();
}

TEST(SingleInstanceTest, SecondLockFailsUntilTheFirstIsGone)
{
    qvtest::App();
    QTemporaryDir dir;
    // Held by pointer so that the lock can be released in the middle of the test while the second
    // object lives on. The temporary directory keeps it apart from the lock of a running program.
    auto first = std::make_unique<qv::SingleInstance>(dir.path());
    EXPECT_TRUE(first->Acquire());
    qv::SingleInstance second(dir.path());
    EXPECT_FALSE(second.Acquire());
    first.reset();
    // The same object that failed before must succeed now: a failed Acquire may be tried again.
    EXPECT_TRUE(second.Acquire());
}

}  // namespace
