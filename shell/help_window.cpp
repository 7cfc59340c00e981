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

HelpWindow::HelpWindow(const QString& helpDirectory, QWidget* parent)
    : QWidget(parent, Qt::Window), m_dir(QDir(helpDirectory).absolutePath())
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Quiravo Help"));
    m_index.Load(QDir(m_dir).filePath(QString::fromLatin1(kHelpIndexFile)));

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

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("HelpSearch"));
    m_search->setPlaceholderText(tr("Type a word to search"));
    m_search->setClearButtonEnabled(true);
    m_topics = new QListWidget(this);
    m_topics->setObjectName(QStringLiteral("HelpTopics"));
    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(new QLabel(tr("&Search:"), left));
    static_cast<QLabel*>(leftLayout->itemAt(0)->widget())->setBuddy(m_search);
    leftLayout->addWidget(m_search);
    leftLayout->addWidget(m_topics, 1);

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    m_browser->setSearchPaths({m_dir});
    m_browser->setOpenExternalLinks(true);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(left);
    splitter->addWidget(m_browser);
    splitter->setStretchFactor(1, 3);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(splitter, 1);
    resize(760, 520);

    connect(contents, &QPushButton::clicked, this, &HelpWindow::ShowContents);
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    connect(helpOnHelp, &QPushButton::clicked, this, &HelpWindow::ShowHelpOnHelp);
    connect(m_search, &QLineEdit::textChanged, this, &HelpWindow::FillTopics);
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        if (m_topics->count() > 0)
            ShowPage(m_topics->item(0)->data(Qt::UserRole).toString());
    });
    connect(m_topics, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { ShowPage(item->data(Qt::UserRole).toString()); });
    connect(m_topics, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ShowPage(item->data(Qt::UserRole).toString()); });
    back->setEnabled(false);
    forward->setEnabled(false);
    FillTopics(QString());
}

void HelpWindow::FillTopics(const QString& key)
{
    m_topics->clear();
    for (const HelpIndex::Topic& t : m_index.Matching(key)) {
        auto* item = new QListWidgetItem(t.title, m_topics);
        item->setData(Qt::UserRole, t.page);
    }
    if (m_topics->count() > 0)
        m_topics->setCurrentRow(0);
}

void HelpWindow::ShowPage(const QString& page)
{
    QString file = QDir(m_dir).filePath(page);
    if (!QFileInfo::exists(file))
        file = QDir(m_dir).filePath(QString::fromLatin1(kHelpContentsPage));
    m_browser->setSource(QUrl::fromLocalFile(file));
}

QString HelpWindow::CurrentPage() const
{
    return QDir(m_dir).relativeFilePath(m_browser->source().toLocalFile());
}

void HelpWindow::Present()
{
    if (!windowHandle()) {
        // First showing: centred on the screen of the program's window and no larger than
        // most of it, so that the whole window, title bar included, is on screen.
        QWidget* anchor = QApplication::activeWindow();
        QScreen* screen = anchor ? anchor->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            const QRect room = screen->availableGeometry();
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
    QString page = context == 0 ? QString() : m_index.PageFor(context);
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
    m_search->setText(key);
    FillTopics(key);
    if (m_browser->source().isEmpty())
        ShowPage(QString::fromLatin1(kHelpContentsPage));
    Present();
    m_search->setFocus();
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
QPointer<HelpWindow>& Instance()
{
    static QPointer<HelpWindow> window;
    return window;
}
}  // namespace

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
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, Instance(), [] { delete Instance().data(); });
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
