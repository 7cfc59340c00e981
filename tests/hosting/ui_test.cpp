// The hosting dialogs and module windows, offscreen: file dialogs driven through the active
// modal widget, dialog 36 with Refresh and Start, module windows in an MDI area receiving
// their numbered messages, and the shortcut keys with Qt's key codes.
#include <dlfcn.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "addfunc_dialog.h"
#include "addfunc_window.h"
#include "file_dialogs.h"
#include "host_fixture.h"
#include "hosting_commands.h"
#include "modal_answer.h"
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

using qvtest::ModalAnswer;

// Types path's name into a file dialog opened on path's directory and presses Open/Save, as a
// user does. The dialog fills its list asynchronously and moves the focus when it becomes
// active; the answer waits until the dialog really reports path as its selection.
bool ChooseIn(QFileDialog* dlg, const QString& path)
{
    const QFileInfo info(path);
    if (QDir(dlg->directory()).absolutePath() != info.absolutePath())
        dlg->setDirectory(info.absolutePath());
    auto* edit = dlg->findChild<QLineEdit*>("fileNameEdit");
    if (!edit)
        return false;
    if (edit->text() != info.fileName())
        edit->setText(info.fileName());
    if (dlg->selectedFiles() != QStringList{info.absoluteFilePath()})
        return false;
    static_cast<QDialog*>(dlg)->accept();  // reaches QFileDialog::accept
    return true;
}

// Answers the next file dialog with path, after choosing the name filter filterIndex.
[[nodiscard]] std::unique_ptr<ModalAnswer<QFileDialog>> AcceptFile(const QString& path,
                                                                   int filterIndex = 0)
{
    return std::make_unique<ModalAnswer<QFileDialog>>([path, filterIndex](QFileDialog* dlg) {
        const QString filter = dlg->nameFilters().value(filterIndex);
        if (dlg->selectedNameFilter() != filter)
            dlg->selectNameFilter(filter);
        return ChooseIn(dlg, path);
    });
}

// Rejects the next dialog of class T.
template <class T = QDialog>
[[nodiscard]] std::unique_ptr<ModalAnswer<T>> RejectNext(std::function<void(T*)> look = {})
{
    return std::make_unique<ModalAnswer<T>>([look](T* dlg) {
        if (look)
            look(dlg);
        dlg->reject();
        return true;
    });
}

// Presses the button of object name id in the next dialog.
[[nodiscard]] std::unique_ptr<ModalAnswer<QDialog>> PressNext(const char* id)
{
    return std::make_unique<ModalAnswer<QDialog>>([id](QDialog* dlg) {
        auto* b = dlg->findChild<QPushButton*>(id);
        if (!b)
            return false;
        b->click();
        return true;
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
    {
        ModalAnswer<QFileDialog> answer([&](QFileDialog* dlg) {
            if (title.isEmpty()) {  // as the dialog came up, before the answer changes it
                title = dlg->windowTitle();
                filters = dlg->nameFilters();
                firstFilter = dlg->selectedNameFilter();
            }
            return ChooseIn(dlg, QString::fromStdString(a.File("x.fa")));
        });
        ASSERT_EQ(qv::ChooseOpenFile(nullptr, h.env.settingsPath, file), 1);
    }
    EXPECT_EQ(title, "Open Sequences");
    // Every sequence file is listed at first, MSF as well as FASTA; each type can still be
    // chosen alone, and every file last.
    EXPECT_EQ(filters, (QStringList{"All sequence files (*.fa *.ssq *.msf)", "P (*.fa *.ssq)",
                                    "M (*.msf)", "All files (*)"}));
    EXPECT_EQ(firstFilter, "All sequence files (*.fa *.ssq *.msf)");
    EXPECT_EQ(file.toStdString(), a.File("x.fa"));

    {
        ModalAnswer<QFileDialog> answer([&](QFileDialog* dlg) {
            title = dlg->windowTitle();
            return ChooseIn(dlg, QString::fromStdString(b.File("y.fa")));
        });
        ASSERT_EQ(qv::ChooseAddFile(nullptr, h.env.settingsPath, file), 1);
    }
    EXPECT_EQ(title, "Add Sequence from");
    EXPECT_EQ(file.toStdString(), b.File("y.fa"));

    // Each dialog starts where its own last choice was made.
    QString openStart, addStart;
    {
        const auto answer = RejectNext<QFileDialog>(
            [&](QFileDialog* dlg) { openStart = dlg->directory().absolutePath() + "/"; });
        EXPECT_EQ(qv::ChooseOpenFile(nullptr, h.env.settingsPath, file), -1);
    }
    {
        const auto answer = RejectNext<QFileDialog>(
            [&](QFileDialog* dlg) { addStart = dlg->directory().absolutePath() + "/"; });
        EXPECT_EQ(qv::ChooseAddFile(nullptr, h.env.settingsPath, file), -1);
    }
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
    auto answer = std::make_unique<ModalAnswer<QDialog>>(
        [&](QDialog* w) {
            if (auto* dlg = qobject_cast<QFileDialog*>(w))
                return ChooseIn(dlg, path);
            return qvtest::ClickDefaultButton(w);
        },
        true);
    qv::OpenResult r = qv::OpenFileCommand(h.env, nullptr);
    ASSERT_EQ(r.result, 1);
    EXPECT_EQ(Names(*r.doc), (std::vector<std::string>{"s1", "s2"}));

    EXPECT_EQ(qv::AddCommand(h.env, nullptr, *r.doc), qv::OutcomeDone);
    EXPECT_EQ(answer->Answered(), 4);  // two file dialogs, two sequence lists
    answer.reset();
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
        const auto answer = AcceptFile(QString::fromStdString(dir.File("out.txt")), c.filter);
        EXPECT_EQ(qv::SaveAsCommand(h.env, nullptr, *doc), qv::OutcomeDone);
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
    {
        const auto answer = RejectNext<QFileDialog>();
        EXPECT_EQ(qv::SaveAsCommand(h.env, nullptr, *doc), qv::OutcomeCancelled);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.txt")));
    EXPECT_TRUE(doc->IsModified());
    auto empty = std::make_unique<qv::AlignmentDoc>();
    EXPECT_EQ(qv::SaveAsCommand(h.env, nullptr, *empty), qv::OutcomeCancelled);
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
    const auto answer = PressNext("1");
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
    const auto answer = PressNext("1");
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

    // The size message carries the client area, inside the window's two scroll bars.
    win->resize(210, 120);
    QApplication::processEvents();
    const QSize client = win->viewport()->size();
    EXPECT_LT(client.width(), 210);
    EXPECT_LT(client.height(), 120);
    const std::string size =
        "size " + std::to_string(client.width()) + "x" + std::to_string(client.height()) + ";";
    EXPECT_NE(ModuleLog().find(size), std::string::npos);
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
                         ",SimilPAM&250,Ctrl+2\nTest dialog module=" + Module("qvt_dialog_module") +
                         ",&Test,Alt+T\n");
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
        std::unique_ptr<ModalAnswer<QDialog>> answer;
        if (c.resultDialog)
            answer = RejectNext<QDialog>([&](QDialog*) { dialogSeen = true; });
        // The look-up the editor's key hook makes before it builds an environment.
        EXPECT_EQ(qv::IsAddFuncShortcutKey(*doc, c.key, c.mods), c.started)
            << c.key << " " << c.mods.toInt();
        EXPECT_EQ(qv::AddFuncShortcutKey(h.env, nullptr, *doc, c.key, c.mods, &area), c.started)
            << c.key << " " << c.mods.toInt();
        EXPECT_EQ(dialogSeen, c.resultDialog);
        EXPECT_EQ(doc->bCanUndo(), c.started);
    }
    EXPECT_TRUE(h.sink.ids.empty());
}

}  // namespace
