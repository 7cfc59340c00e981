// The test frame, the modal-dialog driver and the dialog test fixture.
#include "dialog_test_support.h"

#include "editor_commands.h"
#include "editor_dialog_hooks.h"

#include <QAbstractButton>
#include <QFile>
#include <QTimer>

namespace qvtest {

// Gives each dialog test a fresh frame, a temporary settings file and editor windows on real
// documents, all on one application object shared by the process. SetUp creates the application
// before the frame, because the frame's constructor makes a widget. The frame registers itself
// through qv::SetFrame, and warnings sent to it are stored in its messages list for the tests to
// read. TearDown drops the frame before the directory that holds its settings file.
QApplication& App()
{
    // QApplication keeps referring to argc and argv, so both must live as long as it does.
    static int argc = 1;
    static char name[] = "dialog_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

TestFrame::TestFrame() : area(std::make_unique<QMdiArea>())
{
    area->resize(900, 600);
    area->show();
    qv::SetFrame(this);
}

TestFrame::~TestFrame()
{
    // The windows go while the frame is still registered, so whatever they call on closing still
    // finds it.
    area->closeAllSubWindows();
    area.reset();
    qv::SetFrame(nullptr);
}

bool TestFrame::IsToolButtonChecked(int command) const
{
    // A command that was never reported reads as false; find is used because operator[] would
    // insert an entry.
    auto it = checked.find(command);
    return it != checked.end() && it->second;
}

bool TestFrame::IsToolButtonEnabled(int command) const
{
    auto it = enabled.find(command);
    return it != enabled.end() && it->second;
}

int TestFrame::ShowWarning(QWidget* owner, int, int textId, int dialogId, const QStringList& args)
{
    messages.push_back({owner, textId, dialogId, args});
    return 1;
}

void Press(QWidget* dialog, int id)
{
    auto* b = Ctl<QAbstractButton>(dialog, id);
    ASSERT_NE(b, nullptr) << "no button " << id;
    b->click();
}

void DialogTest::SetUp()
{
    App();
    dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir->isValid());
    frame = std::make_unique<TestFrame>();
    frame->settingsPath = dir->filePath(QStringLiteral("quiravo.ini"));
    qv::EditorCommands::Clear();
    qv::InstallEditorDialogHooks();
}

void DialogTest::TearDown()
{
    frame.reset();
    qv::EditorCommands::Clear();
    QApplication::processEvents();
    dir.reset();
}

void DialogTest::WriteSettings(const std::string& text)
{
    QFile f(frame->settingsPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.data(), qint64(text.size()));
}

std::string DialogTest::ReadSettingsFile() const
{
    QFile f(frame->settingsPath);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().toStdString();
}

qv::EditWindow* DialogTest::Open(const std::vector<std::string>& letters,
                                 std::vector<std::string> names)
{
    // Rows without a given name get one from their position: with one name for three rows, s2 and
    // s3 are added.
    for (size_t i = names.size(); i < letters.size(); ++i)
        names.push_back("s" + std::to_string(i + 1));
    auto* w = new qv::EditWindow(std::make_unique<qv::AlignmentDoc>(letters, names));
    QMdiSubWindow* sub = frame->area->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->resize(600, 300);
    sub->show();
    frame->area->setActiveSubWindow(sub);
    w->setFocus();
    QApplication::processEvents();
    return w;
}

}  // namespace qvtest
