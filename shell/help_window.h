// The help window: HTML pages of the help directory in a browser, with a searchable list of
// topics. One window serves the whole program.
#pragma once

#include "help_index.h"

#include <QWidget>

class QLineEdit;
class QListWidget;
class QTextBrowser;

namespace qv {

// The file the index lives in, inside the help directory.
inline constexpr const char* kHelpIndexFile = "topics.txt";
inline constexpr const char* kHelpContentsPage = "index.html";
inline constexpr const char* kHelpOnHelpPage = "help_on_help.html";

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(const QString& helpDirectory, QWidget* parent = nullptr);

    // The page of a context number; the contents page for 0 or an unknown context.
    void ShowContext(int context);
    void ShowContents();
    // The topic list filtered by a partial key, with the keyboard in the search field.
    void ShowSearch(const QString& key);
    void ShowHelpOnHelp();

    // The page shown, relative to the help directory.
    QString CurrentPage() const;
    QLineEdit* SearchField() const { return search_; }
    QListWidget* TopicList() const { return topics_; }
    QTextBrowser* Browser() const { return browser_; }
    const HelpIndex& Index() const { return index_; }

private:
    void ShowPage(const QString& page);
    void FillTopics(const QString& key);
    void Present();

    QString dir_;
    HelpIndex index_;
    QLineEdit* search_;
    QListWidget* topics_;
    QTextBrowser* browser_;
};

// The help directory every help request uses (set at start-up).
void SetHelpPath(const QString& helpDirectory);
// The program's help window, created on first use.
HelpWindow* TheHelpWindow();
// The help window if it has been opened, else null.
HelpWindow* TheHelpWindowIfAny();
// Opens the help window on a context number (0: the contents).
void ShowHelpTopic(int context);

}  // namespace qv
