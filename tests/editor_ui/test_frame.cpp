// The test frame and the editor test fixture.
#include "test_frame.h"

#include "colour_tables.h"
#include "edit_window_factory.h"
#include "editor_commands.h"

#include "on_screen.h"

#include <QApplication>
#include <QTest>

namespace qv {
namespace {
// Runs an editor window without the real application: a TestFrame registers itself through
// SetFrame and records what the window sends, while the fixture opens windows in its QMdiArea and
// feeds them keys and clicks. SetUp builds a fresh frame, Open must come before the input and
// picture helpers because they use win, and TearDown closes the windows before the frame goes. The
// one QApplication is made on first use and never deleted; its argc and argv are static because
// QApplication refers to them as long as it lives.
QApplication* App()
{
    static int argc = 1;
    static char name[] = "editor_ui_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return app;
}
}  // namespace

TestFrame::TestFrame() : area(std::make_unique<QMdiArea>())
{
    area->resize(900, 600);
    area->show();
    area->activateWindow();
    SetFrame(this);
}

TestFrame::~TestFrame()
{
    SetFrame(nullptr);
}

bool TestFrame::IsToolButtonChecked(int command) const
{
    auto it = checked.find(command);
    return it != checked.end() && it->second;
}

bool TestFrame::IsToolButtonEnabled(int command) const
{
    auto it = enabled.find(command);
    // A command that was never set counts as enabled, whereas IsToolButtonChecked takes it as
    // unchecked.
    return it == enabled.end() || it->second;
}

void TestFrame::SetStatusPartText(int part, const QString& text)
{
    if (part >= 0 && part < parts.size())
        parts[part] = text;
}

int TestFrame::ShowWarning(QWidget*, int, int textId, int dialogId, const QStringList&)
{
    messages.push_back({textId, dialogId});
    return answer;
}

void EditorTest::SetUp()
{
    // The QApplication must exist before the frame, whose QMdiArea is a widget.
    App();
    ResetColourTables();
    EditorCommands::Clear();
    frame = std::make_unique<TestFrame>();
}

void EditorTest::TearDown()
{
    if (win)
        win->Doc().TakeSavedSnapshot();  // closing asks nothing
    frame->area->closeAllSubWindows();
    QApplication::processEvents();
    frame.reset();
    EditorCommands::Clear();
}

EditWindow* EditorTest::Open(const std::vector<std::string>& letters,
                             std::vector<std::string> names)
{
    if (sub) {
        win->Doc().TakeSavedSnapshot();
        sub->close();
        QApplication::processEvents();
    }
    // Fills up only the missing names, numbered by row: one name given for three rows is followed
    // by s2 and s3.
    for (size_t i = names.size(); i < letters.size(); ++i)
        names.push_back("s" + std::to_string(i + 1));
    sub = CreateEditWindow(letters, names, "test.msf", frame->area.get());
    win = EditWindowOf(sub);
    sub->showMaximized();
    frame->area->setActiveSubWindow(sub);
    win->setFocus();
    QApplication::processEvents();
    win->viewport()->repaint();
    return win;
}

void EditorTest::Key(int key, Qt::KeyboardModifiers mods)
{
    QTest::keyClick(win, Qt::Key(key), mods);
}

void EditorTest::Click(QPoint pt, Qt::KeyboardModifiers mods)
{
    QTest::mouseClick(win->viewport(), Qt::LeftButton, mods, pt);
}

QPoint EditorTest::Cell(int pos, int row) const
{
    const QPoint o = win->CellOrigin(pos, row);
    return o + QPoint(win->CharWidth() / 2, win->LineHeight() / 2);
}

QImage EditorTest::Grab() const
{
    win->viewport()->repaint();
    return win->viewport()->grab().toImage();
}

const std::vector<EditorTest::CellPalette>& EditorTest::CellPalettes()
{
    static const std::vector<CellPalette> palettes = {
        {"built-in", ""}, {"shipped", QV_SOURCE_DIR "/resources/quiravo.ini"}};
    return palettes;
}

void EditorTest::OpenColourCells(const CellPalette& palette)
{
    if (palette.settings.empty())
        ResetColourTables();
    else
        LoadColourTables(palette.settings);
    Open({"ACDEFGHIKL-A", "ACDEFGHIKL-A"});
    win->Doc().SetColouring(1);
    // The 20 letter indices share ten colour numbers, so index 12 gets colour 2.
    for (int i = 0; i < 20; ++i)
        win->Doc().SetLetterColour(i, i % 10);
    win->activateWindow();
    win->setFocus();
    QApplication::processEvents();
    // A failed ASSERT leaves only this function, so a caller that needs the focus has to check for
    // a fatal failure itself.
    ASSERT_TRUE(win->hasFocus());
}

QImage EditorTest::OnScreen() const
{
    return qvtest::OnScreen(win->viewport());
}

}  // namespace qv
