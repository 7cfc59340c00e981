// The module's help: HTML pages in help/simscore/ beside the library or in the installed
// data folder.
#include "help_viewer.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#if !defined(_WIN32)
#include <dlfcn.h>
#endif

namespace qv::sim {

namespace {

// Directory of this library, where the help folder is installed beside it.
QString LibraryDirectory()
{
#if !defined(_WIN32)
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&ShowModuleHelp), &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
#endif
    return QCoreApplication::applicationDirPath();
}

}  // namespace

void ShowModuleHelp(QWidget* owner)
{
    // Beside the library in a build tree; an installed library in PREFIX/lib/quiravo/ has its
    // pages in PREFIX/share/quiravo/help/.
    const QDir libDir(LibraryDirectory());
    QString page = libDir.filePath(QStringLiteral("help/simscore/index.html"));
    const QString installed =
        libDir.filePath(QStringLiteral("../../share/quiravo/help/simscore/index.html"));
    if (!QFileInfo::exists(page) && QFileInfo::exists(installed))
        page = QDir::cleanPath(installed);
    QObject* app = QCoreApplication::instance();
    if (app && app->metaObject()->indexOfMethod("showHelpFile(QString)") >= 0) {
        QMetaObject::invokeMethod(app, "showHelpFile", Q_ARG(QString, page));
        return;
    }
    QDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("simscoreHelp"));
    dialog.setWindowTitle(QStringLiteral("Similarity on PAM250 - Help"));
    auto* browser = new QTextBrowser(&dialog);
    browser->setOpenLinks(true);
    browser->setSearchPaths({QFileInfo(page).absolutePath()});
    if (QFileInfo::exists(page))
        browser->setSource(QUrl::fromLocalFile(page));
    else
        browser->setPlainText(QStringLiteral("The help pages were not found in %1.").arg(page));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(browser);
    layout->addWidget(buttons);
    dialog.resize(640, 480);
    dialog.exec();
}

}  // namespace qv::sim
