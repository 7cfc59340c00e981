// Help window over the shipped HTML pages.
#include "help_window.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace qv {

// Shows the HTML pages of one help directory in a browser pane beside a topic list that narrows as
// the user types. Requests by context number, search key or fixed page all end in ShowPage, which
// loads the file, and most then call Present to bring the window up. The topic list is rebuilt
// from the index by FillTopics, and each row carries its page name, so opening a row needs no
// second lookup. The free functions at the end keep a single shared instance, which is made on
// demand from the directory set by SetHelpPath.
HelpWindow::HelpWindow(const QString& helpDirectory, QWidget* parent)
    : QWidget(parent, Qt::Window), dir_(QDir(helpDirectory).absolutePath())
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Quiravo Help"));
    // The result is not checked: after a failed load the index is empty, so the list has no rows
    // and context requests fall back to the contents page.
    index_.Load(QDir(dir_).filePath(QString::fromLatin1(kHelpIndexFile)));

    auto* contents = new QPushButton(tr("&Contents"), this);
    auto* back = new QPushButton(tr("&Back"), this);
    auto* forward = new QPushButton(tr("&Forward"), this);
    auto* helpOnHelp = new QPushButton(tr("&Help On Help"), this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {contents, back, forward, helpOnHelp}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);

    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("HelpSearch"));
    search_->setPlaceholderText(tr("Type a word to search"));
    search_->setClearButtonEnabled(true);
    topics_ = new QListWidget(this);
    topics_->setObjectName(QStringLiteral("HelpTopics"));
    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(new QLabel(tr("&Search:"), left));
    // The buddy makes the label's mnemonic, Alt+S, move the focus to the search field; the label
    // is item 0 because it was added first.
    static_cast<QLabel*>(leftLayout->itemAt(0)->widget())->setBuddy(search_);
    leftLayout->addWidget(search_);
    leftLayout->addWidget(topics_, 1);

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    browser_->setSearchPaths({dir_});
    browser_->setOpenExternalLinks(true);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(left);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(1, 3);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(splitter, 1);
    resize(760, 520);

    connect(contents, &QPushButton::clicked, this, &HelpWindow::ShowContents);
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    // The browser's own history switches the two buttons, so they also follow links clicked inside
    // a page.
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    connect(helpOnHelp, &QPushButton::clicked, this, &HelpWindow::ShowHelpOnHelp);
    connect(search_, &QLineEdit::textChanged, this, &HelpWindow::FillTopics);
    // Return opens the best match, the first row, without leaving the field; with no match it does
    // nothing.
    connect(search_, &QLineEdit::returnPressed, this, [this] {
        if (topics_->count() > 0)
            ShowPage(topics_->item(0)->data(Qt::UserRole).toString());
    });
    connect(topics_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { ShowPage(item->data(Qt::UserRole).toString()); });
    connect(topics_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ShowPage(item->data(Qt::UserRole).toString()); });
    // The availability signals come only when the history changes, so the starting state is set by
    // hand.
    back->setEnabled(false);
    forward->setEnabled(false);
    // The empty key lists every topic. This has to follow the loading of the index and the
    // creation of topics_.
    FillTopics(QString());
}

void HelpWindow::FillTopics(const QString& key)
{
    topics_->clear();
    for (const HelpIndex::Topic& t : index_.Matching(key)) {
        // Giving the list as parent appends the item and hands over its ownership; clear() deletes
        // it at the next filtering.
        auto* item = new QListWidgetItem(t.title, topics_);
        item->setData(Qt::UserRole, t.page);
    }
    if (topics_->count() > 0)
        topics_->setCurrentRow(0);
}

// Page names are relative to the help directory. A name without a file shows the contents page, so
// a stale index entry still leads somewhere.
void HelpWindow::ShowPage(const QString& page)
{
    QString file = QDir(dir_).filePath(page);
    if (!QFileInfo::exists(file))
        file = QDir(dir_).filePath(QString::fromLatin1(kHelpContentsPage));
    browser_->setSource(QUrl::fromLocalFile(file));
}

QString HelpWindow::CurrentPage() const
{
    return QDir(dir_).relativeFilePath(browser_->source().toLocalFile());
}

void HelpWindow::Present()
{
    // The native handle is missing until the window is first shown. Later calls skip this block
    // and so keep the place and size the user chose.
    if (!windowHandle()) {
        // First showing: centred on the screen of the program's window and no larger than
        // most of it, so that the whole window, title bar included, is on screen.
        QWidget* anchor = QApplication::activeWindow();
        QScreen* screen = anchor ? anchor->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            const QRect room = screen->availableGeometry();
            // Resize before moving, since the move uses the final size. With 800x600 available at
            // the origin the limit is 720x540, so 760x520 becomes 720x520 and its corner goes to
            // (39, 39).
            resize(size().boundedTo(room.size() * 9 / 10));
            move(room.center() - QPoint(width() / 2, height() / 2));
        }
    }
    show();
    raise();
    activateWindow();
}

void HelpWindow::ShowContext(int context)
{
    QString page = context == 0 ? QString() : index_.PageFor(context);
    // An empty name must be replaced here: in ShowPage it would resolve to the directory itself,
    // which exists, and the fallback would not act.
    ShowPage(page.isEmpty() ? QString::fromLatin1(kHelpContentsPage) : page);
    Present();
}

void HelpWindow::ShowContents()
{
    ShowPage(QString::fromLatin1(kHelpContentsPage));
    Present();
}

void HelpWindow::ShowSearch(const QString& key)
{
    search_->setText(key);
    // setText signals only when the text differs, so this call makes sure the list and its
    // selected row are reset when the same key is asked for again.
    FillTopics(key);
    if (browser_->source().isEmpty())
        ShowPage(QString::fromLatin1(kHelpContentsPage));
    Present();
    search_->setFocus();
}

void HelpWindow::ShowHelpOnHelp()
{
    ShowPage(QString::fromLatin1(kHelpOnHelpPage));
    Present();
}

namespace {
QString& HelpDirectory()
{
    static QString dir;
    return dir;
}
// The QPointer turns null by itself when the window is deleted, from wherever that happens, so the
// next request creates a new one.
QPointer<HelpWindow>& Instance()
{
    static QPointer<HelpWindow> window;
    return window;
}
}  // namespace

// An open window keeps the directory it was built with, so it is deleted and the next request
// builds one for the new path. Pointers got earlier from TheHelpWindow are invalid afterwards.
void SetHelpPath(const QString& helpDirectory)
{
    HelpDirectory() = helpDirectory;
    delete Instance().data();
}

HelpWindow* TheHelpWindow()
{
    if (!Instance()) {
        Instance() = new HelpWindow(HelpDirectory());
        // A window without a parent must not outlive the application object.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, Instance(),
                         [] { delete Instance().data(); });
    }
    return Instance();
}

HelpWindow* TheHelpWindowIfAny()
{
    return Instance();
}

void ShowHelpTopic(int context)
{
    TheHelpWindow()->ShowContext(context);
}

}  // namespace qv
