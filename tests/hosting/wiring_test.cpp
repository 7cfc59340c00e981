// The hosting commands behind a real editor window's hooks: dropped files, Mult Align and the
// shortcut keys, offscreen.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>

#include "command_ids.h"
#include "edit_window.h"
#include "edit_window_factory.h"
#include "editor_hooks.h"
#include "host_fixture.h"
#include "hosting_wiring.h"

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
    WriteFile(settings, "[OpenSequences]\nP=" + Plugin("rdssq") + ",*.fa\n"
                        "[MultAlign]\nMultAlignName=" + Module("qvt_aligner_widen") + "\n"
                        "[AddFunc]\nTest dialog module=" + Module("qvt_dialog_module") +
                        ",&Test,Alt+T\n");
    WriteFile(dir.File("more.fa"), ">m1\nWWW\n>m2\nYYY\n");
    qv::InstallHostingHooks(&sink, [settings] { return settings; });

    QMdiArea area;
    QMdiSubWindow* sub = qv::CreateEditWindow(MakeDoc({"MKV", "MKL"}, {"a", "b"}), &area);
    ASSERT_NE(sub, nullptr);
    qv::EditWindow* w = qv::EditWindowOf(sub);
    ASSERT_NE(w, nullptr);

    // The filter's sequence list comes up for a dropped file: confirm it with its default
    // button, which takes every preselected sequence.
    QTimer confirm;
    QObject::connect(&confirm, &QTimer::timeout, [] {
        if (QWidget* m = QApplication::activeModalWidget())
            for (auto* b : m->findChildren<QPushButton*>())
                if (b->isDefault())
                    return b->click();
    });
    confirm.start(20);
    ASSERT_TRUE(qv::EditorHooks::DropHook());
    EXPECT_EQ(qv::EditorHooks::DropHook()(*w, QString::fromStdString(dir.File("more.fa"))), 1);
    confirm.stop();
    EXPECT_EQ(Names(w->Doc()), (std::vector<std::string>{"a", "b", "m1", "m2"}));

    EXPECT_EQ(qv::EditorHooks::Run(qv::cmd::MultAlign, *w), 1);
    EXPECT_EQ(Letters(w->Doc()), (std::vector<std::string>{"MKV--", "MKL--", "WWW--", "YYY--"}));

    ::setenv("QVT_ACTION", "swap", 1);
    ASSERT_TRUE(qv::EditorHooks::KeyHook());
    EXPECT_TRUE(qv::EditorHooks::KeyHook()(*w, Qt::Key_T, Qt::AltModifier));
    EXPECT_FALSE(qv::EditorHooks::KeyHook()(*w, Qt::Key_T, Qt::ControlModifier));
    ::unsetenv("QVT_ACTION");
    EXPECT_EQ(Names(w->Doc()), (std::vector<std::string>{"m1", "b", "a", "m2"}));

    for (int id : {qv::cmd::Add, qv::cmd::SaveAs, qv::cmd::AddFuncs})
        EXPECT_NE(qv::EditorHooks::Get(id), nullptr) << id;
    EXPECT_TRUE(sink.ids.empty());
    qv::EditorHooks::Clear();
}

} // namespace
