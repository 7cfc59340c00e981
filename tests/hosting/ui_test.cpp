// The hosting dialogs and module windows, offscreen: file dialogs driven through the active
// modal widget, dialog 36 with Refresh and Start, module windows in an MDI area receiving
// their numbered messages, and the shortcut keys with Qt's key codes.
#include <dlfcn.h>

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>

#include "addfunc_dialog.h"
#include "addfunc_window.h"
#include "file_dialogs.h"
#include "host_fixture.h"
#include "hosting_commands.h"
#include "settings.h"

namespace {

using namespace qvt;

QApplication& App()
{
    static int argc = 1;
    static char name[] = "hosting_ui_test";
    static char* argv[] = {name, nullptr};
    // Never destroyed: at exit Qt's own globals may already be gone.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Runs act on the next modal widget that becomes active (polling the event loop).
void WhenModal(std::function<void(QWidget*)> act)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            act(w);
        }
    });
    timer->start(10);
}

// Picks path in a file dialog: its directory first, then the name, so the dialog's model
// knows the file whatever directory the dialog started in.
void ChooseIn(QFileDialog* dlg, const QString& path)
{
    dlg->setDirectory(QFileInfo(path).absolutePath());
    dlg->selectFile(QFileInfo(path).fileName());
    static_cast<QDialog*>(dlg)->accept();
}

void AcceptFile(const QString& path, int filterIndex = 0)
{
    WhenModal([path, filterIndex](QWidget* w) {
        auto* dlg = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        dlg->selectNameFilter(dlg->nameFilters().value(filterIndex));
        ChooseIn(dlg, path);
    });
}

std::string ModuleSettings()
{
    return "[AddFunc]\nTest window module=qvt_window_module.so,,\n"
           "Test dialog module=qvt_dialog_module.so,&Test,Alt+T\n"
           "[OpenSequences]\nP=rdssq.so,*.fa;*.ssq\nM=rdmsf.so,*.msf\n"
           "[SaveSequences]\nM=wrmsf.so,*.msf\nC=wraln.so,*.aln\nP=wrssq.so,*.fa\n";
}

TEST(HostingUi, OpenAndAddDialogsRememberTheirOwnDirectories)
{
    App();
    const ScratchDir a("uiopen_a"), b("uiadd_b");
    HostSetup h(a, ModuleSettings());
    WriteFile(a.File("x.fa"), ">s\nMKV\n");
    WriteFile(b.File("y.fa"), ">t\nMKV\n");

    QString title, firstFilter, file;
    QStringList filters;
    WhenModal([&](QWidget* w) {
        auto* dlg = qobject_cast<QFileDialog*>(w);
        title = dlg->windowTitle();
        filters = dlg->nameFilters();
        firstFilter = dlg->selectedNameFilter();
        dlg->selectFile(QString::fromStdString(a.File("x.fa")));
        static_cast<QDialog*>(dlg)->accept();
    });
    ASSERT_EQ(qv::ChooseOpenFile(nullptr, h.env.settingsPath, file), 1);
    EXPECT_EQ(title, "Open Sequences");
    EXPECT_EQ(filters, (QStringList{"P (*.fa *.ssq)", "M (*.msf)"}));
    EXPECT_EQ(firstFilter, "P (*.fa *.ssq)");
    EXPECT_EQ(file.toStdString(), a.File("x.fa"));

    WhenModal([&](QWidget* w) {
        auto* dlg = qobject_cast<QFileDialog*>(w);
        title = dlg->windowTitle();
        dlg->selectFile(QString::fromStdString(b.File("y.fa")));
        static_cast<QDialog*>(dlg)->accept();
    });
    ASSERT_EQ(qv::ChooseAddFile(nullptr, h.env.settingsPath, file), 1);
    EXPECT_EQ(title, "Add Sequence from");

    QString openStart, addStart;
    WhenModal([&](QWidget* w) {
        openStart = qobject_cast<QFileDialog*>(w)->directory().absolutePath() + "/";
        qobject_cast<QFileDialog*>(w)->reject();
    });
    EXPECT_EQ(qv::ChooseOpenFile(nullptr, h.env.settingsPath, file), -1);
    WhenModal([&](QWidget* w) {
        addStart = qobject_cast<QFileDialog*>(w)->directory().absolutePath() + "/";
        qobject_cast<QFileDialog*>(w)->reject();
    });
    EXPECT_EQ(qv::ChooseAddFile(nullptr, h.env.settingsPath, file), -1);
    EXPECT_EQ(openStart.toStdString(), a.Path());
    EXPECT_EQ(addStart.toStdString(), b.Path());
}

TEST(HostingUi, OpenAndAddCommands)
{
    App();
    const ScratchDir dir("uicommands");
    HostSetup h(dir, ModuleSettings());
    WriteFile(dir.File("two.fa"), ">s1\nMKV\n>s2\nMKVL\n");
    // One timer answers every modal dialog: the file dialog gets the file, the filter's own
    // sequence list (mode 0) is confirmed with its default button, which takes every
    // sequence it preselects.
    const QString path = QString::fromStdString(dir.File("two.fa"));
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        if (auto* dlg = qobject_cast<QFileDialog*>(w)) {
            ChooseIn(dlg, path);
            return;
        }
        for (auto* b : w->findChildren<QPushButton*>())
            if (b->isDefault())
                return b->click();
    });
    answer.start(20);
    qv::OpenResult r = qv::OpenFileCommand(h.env, nullptr);
    ASSERT_EQ(r.result, 1);
    EXPECT_EQ(Names(*r.doc), (std::vector<std::string>{"s1", "s2"}));

    EXPECT_EQ(qv::AddCommand(h.env, nullptr, *r.doc), 0);
    answer.stop();
    EXPECT_EQ(Names(*r.doc), (std::vector<std::string>{"s1", "s2", "s1", "s2"}));
    EXPECT_TRUE(h.sink.ids.empty());

    // Without filters: 7034 and no dialog.
    const ScratchDir none("uinone");
    HostSetup n(none, "[SaveSequences]\n");
    EXPECT_EQ(qv::OpenFileCommand(n.env, nullptr).result, -1);
    EXPECT_EQ(qv::AddCommand(n.env, nullptr, *r.doc), -1);
    EXPECT_EQ(qv::SaveAsCommand(n.env, nullptr, *r.doc), -1);
    EXPECT_EQ(n.sink.ids, (std::vector<int>{7034, 7034, 7049}));
}

TEST(HostingUi, SaveAsUsesTheSelectedFilterPlace)
{
    App();
    struct SaveCase {
        int filter;
        const char* start;
    } cases[] = {{0, "PileUp"}, {1, "CLUSTAL"}, {2, ">"}};
    for (const auto& c : cases) {
        const ScratchDir dir("uisave");
        HostSetup h(dir, ModuleSettings());
        auto doc = MakeDoc({"MKV-L", "MKVQL"}, {"a", "b"});
        doc->SetName(0, "a2");
        AcceptFile(QString::fromStdString(dir.File("out.txt")), c.filter);
        EXPECT_EQ(qv::SaveAsCommand(h.env, nullptr, *doc), 0);
        const std::string text = ReadFile(dir.File("out.txt"));
        if (c.filter == 0)
            EXPECT_NE(text.find("MSF:"), std::string::npos);
        else
            EXPECT_EQ(text.rfind(c.start, 0), 0u) << c.filter;
        EXPECT_FALSE(doc->IsModified());
    }
    // Cancelled: nothing written, the document still counts as changed.
    const ScratchDir dir("uisavecancel");
    HostSetup h(dir, ModuleSettings());
    auto doc = MakeDoc({"MKV"});
    doc->SetName(0, "changed");
    WhenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(qv::SaveAsCommand(h.env, nullptr, *doc), -1);
    EXPECT_TRUE(doc->IsModified());
    auto empty = std::make_unique<qv::AlignmentDoc>();
    EXPECT_EQ(qv::SaveAsCommand(h.env, nullptr, *empty), -1);
}

TEST(HostingUi, AddFuncDialogListDescriptionRefreshStart)
{
    App();
    const ScratchDir dir("uidialog");
    HostSetup h(dir, "[AddFunc]\nZeta=qvt_dialog_module.so,,\nAlpha=qvt_window_module.so,,\n",
                ModuleDir());
    qv::AddFuncDialog::SetRememberedIndex(1);
    int refreshed = 0;
    qv::AddFuncDialog dlg(h.env, nullptr, [&] { ++refreshed; });
    auto* list = dlg.findChild<QListWidget*>("3004");
    auto* desc = dlg.findChild<QLabel*>("3001");
    ASSERT_TRUE(list && desc);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "Alpha");  // sorted
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(desc->text(), "Rearranges rows for the tests");
    list->setCurrentRow(0);
    EXPECT_EQ(desc->text(), "");

    dlg.findChild<QPushButton*>("3020")->click();
    EXPECT_EQ(refreshed, 1);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "Test dialog module");
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(qv::AddFuncKeys(h.env.settingsPath),
              (std::vector<std::string>{"Test dialog module", "Test window module"}));

    list->setCurrentRow(1);
    dlg.findChild<QPushButton*>("1")->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.ModuleFile(), "qvt_window_module.so");
    EXPECT_EQ(qv::AddFuncDialog::RememberedIndex(), 1);
}

TEST(HostingUi, StartWithNothingSelectedReports7050)
{
    App();
    const ScratchDir dir("uinothing");
    HostSetup h(dir, "[AddFunc]\n", ModuleDir());
    auto doc = MakeDoc({"MKV"});
    QMdiArea area;
    WhenModal([](QWidget* w) { w->findChild<QPushButton*>("1")->click(); });
    EXPECT_EQ(qv::AddFuncsCommand(h.env, nullptr, *doc, &area), -1);
    EXPECT_EQ(h.sink.ids, std::vector<int>{7050});
}

std::string ModuleLog()
{
    static void* lib = ::dlopen(Module("qvt_window_module").c_str(), RTLD_NOW | RTLD_LOCAL);
    auto fn = reinterpret_cast<const char* (*)()>(::dlsym(lib, "TestModuleLog"));
    return fn ? fn() : "";
}

TEST(HostingUi, ModuleWindowReceivesItsMessages)
{
    App();
    ModuleLog();
    const ScratchDir dir("uiwindow");
    HostSetup h(dir, ModuleSettings(), ModuleDir());
    auto doc = MakeDoc({"MKV", "MKVL", "MK"});
    QMdiArea area;
    area.resize(600, 400);
    area.show();
    qv::AddFuncDialog::SetRememberedIndex(1);  // "Test window module" (sorted second)
    WhenModal([](QWidget* w) { w->findChild<QPushButton*>("1")->click(); });
    ASSERT_EQ(qv::AddFuncsCommand(h.env, nullptr, *doc, &area), 1);
    ASSERT_EQ(area.subWindowList().size(), 1);
    QMdiSubWindow* sub = area.subWindowList().front();
    auto* win = qobject_cast<qv::AddFuncWindow*>(sub->widget());
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->objectName(), "QuiravoWndAddFunc2");
    EXPECT_EQ(sub->windowTitle(), "TEST");
    EXPECT_TRUE(win->ReceivesAllCommands());
    QApplication::processEvents();
    std::string log = ModuleLog();
    EXPECT_EQ(log.rfind("start rows=3;create@", 0), 0u) << log;

    win->resize(210, 120);
    QApplication::processEvents();
    EXPECT_NE(ModuleLog().find("size 210x120;"), std::string::npos);
    win->HandleCommand(1191);
    win->Activated(true);
    win->setFocus();
    QTest::keyClick(win, Qt::Key_A);
    EXPECT_EQ(ModuleLog(), "command 1191;activate;key 65;");

    ::setenv("QVT_KEEP_OPEN", "1", 1);
    sub->close();
    QApplication::processEvents();
    EXPECT_EQ(area.subWindowList().size(), 1);
    ::unsetenv("QVT_KEEP_OPEN");
    sub->close();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area.subWindowList().isEmpty());
    log = ModuleLog();
    EXPECT_EQ(log.substr(0, 6), "close;");
    EXPECT_NE(log.find("close;destroy@"), std::string::npos) << log;
}

TEST(HostingUi, ShortcutKeys)
{
    App();
    const ScratchDir dir("uikeys");
    // simscore is the module of Ctrl+2; the test module the one of Alt+T.
    HostSetup h(dir, "[AddFunc]\nSimilarity on PAM250=" + Plugin("simscore") +
                         ",SimilPAM&250,Ctrl+2\nTest dialog module=" +
                         Module("qvt_dialog_module") + ",&Test,Alt+T\n");
    qv::RebuildProgramShortcutTable(h.env.settingsPath);
    QMdiArea area;
    struct KeyCase {
        int key;
        Qt::KeyboardModifiers mods;
        bool started;
        bool resultDialog;  // simscore's result dialog comes up and is closed
    } cases[] = {
        {Qt::Key_2, Qt::ControlModifier, true, true},
        {Qt::Key_2, Qt::ControlModifier | Qt::ShiftModifier, false, false},
        {Qt::Key_2, Qt::ControlModifier | Qt::AltModifier, false, false},
        {Qt::Key_2, Qt::NoModifier, false, false},
        {Qt::Key_T, Qt::AltModifier, true, false},
    };
    for (const auto& c : cases) {
        auto doc = MakeDoc({"MKVLAAGHW", "MKVQLAGHW"});
        bool dialogSeen = false;
        if (c.resultDialog)
            WhenModal([&](QWidget* w) {
                dialogSeen = true;
                qobject_cast<QDialog*>(w)->reject();
            });
        EXPECT_EQ(qv::AddFuncShortcutKey(h.env, nullptr, *doc, c.key, c.mods, &area), c.started)
            << c.key << " " << c.mods.toInt();
        EXPECT_EQ(dialogSeen, c.resultDialog);
        EXPECT_EQ(doc->bCanUndo(), c.started);
    }
    EXPECT_TRUE(h.sink.ids.empty());
}

} // namespace
