// Module windows: events to numbered messages, the record's life tied to the window's.
#include "addfunc_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QResizeEvent>
#include <QTimer>

#include "plugin_guard.h"

namespace qv {

AddFuncWindow::AddFuncWindow(std::unique_ptr<AddFuncWndRecord> record, QWidget* parent)
    : QAbstractScrollArea(parent), record_(std::move(record))
{
    setObjectName("QuiravoWndAddFunc2");
    setWindowTitle("TEST");
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setAutoFillBackground(true);
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(pal);
    // The creation message: the module's answer does not matter.
    Send(QV_WM_CREATE, 0, 0);
}

AddFuncWindow::~AddFuncWindow()
{
    // The module frees its instance here; the record's library goes with the record.
    Send(QV_WM_DESTROY, 0, 0);
    record_.reset();
}

long AddFuncWindow::Send(int message, int wParam, long lParam)
{
    if (!record_ || !record_->wndProc)
        return 1;
    long answer = 1;
    AddFuncWndRecord& r = *record_;
    QWidget* const self = this;
    if (CallPlugin(r.env, r.library,
                   [&] { answer = r.wndProc(self, message, wParam, lParam, r.instanceData); }))
        return answer;
    // The module crashed and is disabled: nothing is sent to it any more, and its window,
    // which it can no longer draw or answer for, goes away.
    r.wndProc = nullptr;
    QTimer::singleShot(0, this, [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    });
    return 1;
}

bool AddFuncWindow::HandleCommand(int command)
{
    Send(QV_WM_COMMAND, command, 0);
    return true;
}

void AddFuncWindow::Activated(bool active)
{
    Send(QV_WM_MDIACTIVATE, active ? 1 : 0, 0);
}

void AddFuncWindow::resizeEvent(QResizeEvent* e)
{
    const long size =
        (static_cast<long>(e->size().height() & 0xffff) << 16) | (e->size().width() & 0xffff);
    if (Send(QV_WM_SIZE, 0, size) != 0)
        QAbstractScrollArea::resizeEvent(e);
}

bool AddFuncWindow::CloseQuery()
{
    // A module that answers 0 has handled the close itself: the window stays.
    return Send(QV_WM_CLOSE, 0, 0) != 0;
}

void AddFuncWindow::closeEvent(QCloseEvent* e)
{
    if (CloseQuery())
        e->accept();
    else
        e->ignore();
}

void AddFuncWindow::keyPressEvent(QKeyEvent* e)
{
    int key = e->key();
    if (key >= 'a' && key <= 'z')
        key -= 'a' - 'A';
    if (Send(QV_WM_KEYDOWN, key & 0xffff, 0) != 0)
        QAbstractScrollArea::keyPressEvent(e);
}

bool MdiModuleWindowMaker::CreateModuleWindow(std::unique_ptr<AddFuncWndRecord>& record)
{
    if (!area_)
        return false;
    auto* w = new AddFuncWindow(std::move(record));
    QMdiSubWindow* sub = area_->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle("TEST");
    w->show();
    return true;
}

}  // namespace qv
