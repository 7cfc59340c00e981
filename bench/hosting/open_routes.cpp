// One open of a large file through one route of the real program (offscreen frame, dialogs
// answered from a timer): prints the route's seconds, the rows it opened and the peak memory.
// open_routes.py runs every route in its own process, side by side with the command line's.
#include <QApplication>
#include <QDropEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "command_ids.h"
#include "edit_window.h"
#include "edit_window_factory.h"
#include "frame_window.h"
#include "open_path.h"
#include "paths.h"
#include "program_wiring.h"
#include "recent_file_list.h"

namespace {

double PeakRssMb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Answers the file dialogs with file, the sequence list with every sequence and a message
// (Add's note of the rows a full document leaves out) with its default button.
void AnswerDialogs(const QString& file)
{
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [file] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        if (auto* dlg = qobject_cast<QFileDialog*>(w)) {
            dlg->selectFile(file);
            if (auto* edit = dlg->findChild<QLineEdit*>())
                edit->setText(file);
            QMetaObject::invokeMethod(dlg, "accept", Qt::QueuedConnection);
        } else if (w->objectName() == QLatin1String("SEQLIST")) {
            if (auto* all = w->findChild<QPushButton*>(QStringLiteral("selectAllButton")))
                all->click();
            if (auto* ok = w->findChild<QPushButton*>(QStringLiteral("okButton")))
                ok->click();
        } else if (auto* dlg = qobject_cast<QDialog*>(w)) {
            QMetaObject::invokeMethod(dlg, "accept", Qt::QueuedConnection);
        }
    });
    timer->start(2);
}

int RowsOfActive(qv::FrameWindow& frame)
{
    QMdiSubWindow* sub = frame.MdiArea()->activeSubWindow();
    qv::EditWindow* w = sub ? qv::EditWindowOf(sub) : nullptr;
    return w ? w->Doc().nSeqCount() : -1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: open_routes ROUTE FILE SETTINGS [SMALL]\n"
                             "ROUTE: cmdline, cmdline-ask, open, recent, drop, add\n");
        return 2;
    }
    const std::string route = argv[1], file = qv::FullPath(argv[2]), settings = argv[3];
    const std::string small = argc > 4 ? argv[4] : "";
    if (route == "cmdline")
        qv::PrepareOpen(file);  // as the program does before Qt starts for FILE /a
    if (route == "recent")
        qv::UpdateRecentFiles(settings, file);
    QApplication app(argc, argv);
    qv::FrameWindow frame(QString::fromStdString(settings), QStringLiteral("Welcome"));
    qv::WireProgram(frame);
    frame.resize(900, 640);
    frame.show();
    QApplication::processEvents();
    int before = 0;
    if (route == "add") {
        frame.OpenFile(QString::fromStdString(small), 2);
        QApplication::processEvents();
        before = RowsOfActive(frame);
    }
    const QString qfile = QString::fromStdString(file);
    AnswerDialogs(qfile);
    const auto start = std::chrono::steady_clock::now();
    if (route == "cmdline")
        frame.OpenFile(qfile, 2);
    else if (route == "cmdline-ask")
        frame.OpenFile(qfile, 0);
    else if (route == "open")
        frame.Command(qv::cmd::Open);
    else if (route == "recent")
        frame.Command(qv::cmd::RecentFirst);
    else if (route == "add")
        frame.Command(qv::cmd::Add);
    else if (route == "drop") {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(qfile)});
        // As a drag ends: the frame accepts the entering drag, then takes the drop.
        QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &mime, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&frame, &enter);
        QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&frame, &drop);
    } else {
        std::fprintf(stderr, "unknown route %s\n", route.c_str());
        return 2;
    }
    QApplication::processEvents();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int rows = RowsOfActive(frame) - before;
    std::printf("%s %.3f %d %.1f\n", route.c_str(), seconds, rows, PeakRssMb());
    for (QMdiSubWindow* sub : frame.MdiArea()->subWindowList())
        if (qv::EditWindow* w = qv::EditWindowOf(sub))
            w->Doc().TakeSavedSnapshot();
    std::fflush(stdout);
    std::_Exit(rows > 0 ? 0 : 1);  // the measure is taken: no teardown of 100 MB of rows
}
