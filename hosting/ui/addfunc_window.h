// The MDI child a window module lives in ("QuiravoWndAddFunc2", titled "TEST"): it passes its
// events to the module's AddFuncWndProc as numbered messages and owns the module's record,
// so the library stays loaded exactly as long as the window.
#pragma once

#include <QAbstractScrollArea>

#include <memory>

#include "addfunc.h"
#include "addfunc_host.h"
#include "frame_services.h"

class QMdiArea;

namespace qv {

// The window has both scroll bars, as module windows always had; the module gets the window
// itself as its handle.
class AddFuncWindow : public QAbstractScrollArea, public MdiChild {
    Q_OBJECT
public:
    explicit AddFuncWindow(std::unique_ptr<AddFuncWndRecord> record, QWidget* parent = nullptr);
    ~AddFuncWindow() override;

    // Sends a message to the module; its answer (0 = handled).
    long Send(int message, int wParam, long lParam);

    int MenuId() const override { return 40; }
    ToolbarSet ToolbarButtons() const override { return ToolbarSet::Frame; }
    bool ReceivesAllCommands() const override { return true; }
    bool HandleCommand(int command) override;
    void Activated(bool active) override;
    // The module's answer to the close message: 0 keeps the window (also when the frame
    // closes or the session ends).
    bool CloseQuery() override;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::unique_ptr<AddFuncWndRecord> record_;
};

// Makes module windows as MDI children of area.
class MdiModuleWindowMaker : public ModuleWindowMaker {
public:
    explicit MdiModuleWindowMaker(QMdiArea* area) : area_(area) {}
    bool CreateModuleWindow(std::unique_ptr<AddFuncWndRecord>& record) override;

private:
    QMdiArea* area_;
};

}  // namespace qv
