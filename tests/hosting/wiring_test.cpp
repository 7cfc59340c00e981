// The hosting commands behind a real editor window's hooks: dropped files, Mult Align and the
// shortcut keys, and memory running out on the add and save paths, offscreen.
#include <QApplication>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "child_process.h"
#include "command_ids.h"
#include "edit_window.h"
#include "edit_window_factory.h"
#include "editor_commands.h"
#include "file_dialog_name.h"
#include "host_fixture.h"
#include "hosting_wiring.h"
#include "modal_answer.h"

namespace {

using namespace qvt;

QApplication& App()
{
    static int argc = 1;
    static char name[] = "hosting_wiring_test";
    static char* argv[] = {name, nullptr};
    // Never destroyed: at exit Qt's own globals may already be gone.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

TEST(HostingWiring, EditorHooksRunTheHostingPaths)
{
    App();
    const ScratchDir dir("wiring");
    RecordingSink sink;
    const std::string settings = dir.File("quiravo.ini");
    WriteFile(settings, "[OpenSequences]\nP=" + Plugin("rdssq") +
                            ",*.fa\n"
                            "[MultAlign]\nMultAlignName=" +
                            Module("qvt_aligner_widen") +
                            "\n"
                            "[AddFunc]\nTest dialog module=" +
                            Module("qvt_dialog_module") + ",&Test,Alt+T\n");
    WriteFile(dir.File("more.fa"), ">m1\nWWW\n>m2\nYYY\n");
    qv::InstallHostingHooks(&sink, [settings] { return settings; });

    QMdiArea area;
    QMdiSubWindow* sub = qv::CreateEditWindow(MakeDoc({"MKV", "MKL"}, {"a", "b"}), &area);
    ASSERT_NE(sub, nullptr);
    qv::EditWindow* w = qv::EditWindowOf(sub);
    ASSERT_NE(w, nullptr);

    // The filter's sequence list comes up for a dropped file: confirm it with its default
    // button, which takes every preselected sequence.
    {
        qvtest::ModalAnswer<QDialog> confirm(
            [](QDialog* m) { return qvtest::ClickDefaultButton(m); }, true);
        ASSERT_TRUE(qv::EditorCommands::DropHandler());
        EXPECT_EQ(
            qv::EditorCommands::DropHandler()(*w, QString::fromStdString(dir.File("more.fa"))), 1);
    }
    EXPECT_EQ(Names(w->Doc()), (std::vector<std::string>{"a", "b", "m1", "m2"}));

    EXPECT_EQ(qv::EditorCommands::Run(qv::cmd::MultAlign, *w), 1);
    EXPECT_EQ(Letters(w->Doc()), (std::vector<std::string>{"MKV--", "MKL--", "WWW--", "YYY--"}));

    ::setenv("QVT_ACTION", "swap", 1);
    ASSERT_TRUE(qv::EditorCommands::KeyHandler());
    EXPECT_TRUE(qv::EditorCommands::KeyHandler()(*w, Qt::Key_T, Qt::AltModifier));
    EXPECT_FALSE(qv::EditorCommands::KeyHandler()(*w, Qt::Key_T, Qt::ControlModifier));
    ::unsetenv("QVT_ACTION");
    EXPECT_EQ(Names(w->Doc()), (std::vector<std::string>{"m1", "b", "a", "m2"}));

    for (int id : {qv::cmd::Add, qv::cmd::SaveAs, qv::cmd::AddFuncs})
        EXPECT_NE(qv::EditorCommands::Handler(id), nullptr) << id;
    EXPECT_TRUE(sink.ids.empty());
    qv::EditorCommands::Clear();
}

// The process's address space now, in bytes.
long AddressSpaceBytes()
{
    long pages = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld", &pages) != 1)
            pages = 0;
        std::fclose(f);
    }
    return pages * ::sysconf(_SC_PAGESIZE);
}

TEST(HostingWiring, OutOfMemoryOnAddAndSaveLosesNothing)
{
    // Each case runs in a child. Once the command's dialog is answered (the filter's sequence
    // list, the Save As dialog), the address space is capped a little above what is in use,
    // so that the large file cannot be taken in (add) or the rows cannot be copied (save).
    // The cap comes after the answer: closing the file dialog under it could fail quietly and
    // leave the dialog waiting for an answer that had already been given.
    enum class Path { Add, Save };
    const struct {
        const char* what;
        Path path;
    } cases[] = {{"add a large file", Path::Add}, {"save a large document", Path::Save}};
    const ScratchDir dir("wiringmemory");
    const std::string settings = dir.File("quiravo.ini");
    WriteFile(settings, "[OpenSequences]\nP=" + Plugin("rdssq") +
                            ",*.fa\n"
                            "[SaveSequences]\nP=" +
                            Plugin("wrssq") + ",*.fa\n");
    std::string big;
    for (int i = 0; i < 3000; ++i)
        big += ">r" + std::to_string(i) + " a long row\n" + std::string(20000, 'W') + "\n";
    WriteFile(dir.File("big.fa"), big);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const qvr::ChildResult r = qvr::RunInChild([&] {
            App();
            RecordingSink sink;
            qv::InstallHostingHooks(&sink, [settings] { return settings; });
            QMdiArea area;
            // The save copies every row (the file dialog's threads, gone by then, leave some
            // room of their own behind).
            std::vector<std::string> rows(c.path == Path::Save ? 6000 : 2, std::string(30000, 'K'));
            QMdiSubWindow* sub = qv::CreateEditWindow(MakeDoc(rows), &area);
            qv::EditWindow* w = qv::EditWindowOf(sub);
            w->Doc().SetName(0, "changed");
            const std::vector<std::string> before = Names(w->Doc());
            rlimit saved{};
            ::getrlimit(RLIMIT_AS, &saved);
            QTimer answer;
            QObject::connect(&answer, &QTimer::timeout, [&] {
                QWidget* m = QApplication::activeModalWidget();
                if (!m || !m->isVisible())
                    return;
                if (auto* files = qobject_cast<QFileDialog*>(m)) {
                    // Until the dialog takes the name, try again at the next tick.
                    if (!qvt::TypeFileName(*files, QString::fromStdString(dir.File("out.fa"))))
                        return;
                    answer.stop();
                    static_cast<QDialog*>(files)->accept();  // QFileDialog::accept
                } else {
                    answer.stop();
                    for (auto* b : m->findChildren<QPushButton*>())
                        if (b->isDefault()) {
                            b->click();
                            break;
                        }
                }
                // The dialog's event loop ends when this returns; the command then goes on
                // without returning to the event loop, under the cap.
                rlimit tight = saved;
                tight.rlim_cur = static_cast<rlim_t>(AddressSpaceBytes() + (24L << 20));
                ::setrlimit(RLIMIT_AS, &tight);
            });
            answer.start(20);
            int result = -1;
            if (c.path == Path::Add)
                result = qv::EditorCommands::DropHandler()(
                    *w, QString::fromStdString(dir.File("big.fa")));
            else
                result = qv::EditorCommands::Run(qv::cmd::SaveAs, *w);
            ::setrlimit(RLIMIT_AS, &saved);
            if (result != 0)
                return 2;
            if (sink.texts.empty() || sink.texts.back() != "No Free memory")
                return 3;
            if (Names(w->Doc()) != before || !w->Doc().IsModified())
                return 4;
            return 0;
        });
        EXPECT_TRUE(r.exited) << "signal " << r.code;
        EXPECT_EQ(r.code, 0);
    }
}

}  // namespace
