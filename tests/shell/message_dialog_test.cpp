// Message dialogs 21-23: buttons and their ids, Help, closing, captions and icons, and the
// fatal-error exit.
#include "frame_status_bar.h"
#include "frame_window.h"
#include "gui_message_sink.h"
#include "help_window.h"
#include "message_boxes.h"
#include "message_dialog.h"
#include "test_support.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The application must exist before a test makes a widget. A help window opened from a dialog
// stays after that dialog has closed, so TearDown closes it to give the next test a clean start.
class MessageDialogTest : public ::testing::Test {
protected:
    void SetUp() override { qvtest::App(); }
    void TearDown() override
    {
        if (auto* help = qv::TheHelpWindowIfAny())
            help->close();
    }
};

struct ButtonCase {
    int dialogId;
    int press;  // button id, or 0 for the window's close button, -1 for Escape
    int result;
};

TEST_F(MessageDialogTest, ButtonsReturnTheirIds)
{
    // Closing the window and pressing Escape give 2 for each of the three dialogs, even for 23,
    // which has no button with that id. A caller of 23 can therefore get 2 as well as 1.
    const ButtonCase cases[] = {
        {21, 1, 1}, {21, 2, 2}, {21, 0, 2},  {21, -1, 2}, {22, 6, 6}, {22, 7, 7},
        {22, 2, 2}, {22, 0, 2}, {22, -1, 2}, {23, 1, 1},  {23, 0, 2}, {23, -1, 2},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dialogId << " " << c.press);
        // Set up before RunMessageDialog, which returns only when the dialog is closed. The
        // handler takes its copy of the case and picks the way to close it from the sign of press.
        qvtest::WhenModal([c](QWidget* dialog) {
            if (c.press > 0)
                qvtest::PressButton(dialog, c.press);
            else if (c.press == 0)
                dialog->close();
            else
                QTest::keyClick(dialog, Qt::Key_Escape);
        });
        EXPECT_EQ(qv::RunMessageDialog(
                      nullptr, {QStringLiteral("text"), 7040, qv::IconAsterisk, {}}, c.dialogId),
                  c.result);
    }
}

TEST_F(MessageDialogTest, ButtonSetsAndDefaults)
{
    // The ids are compared as a list, so the order in which the buttons are made counts as well as
    // the set. In each dialog the default is the first button, and 3002 is the Help button.
    struct Case {
        int dialogId;
        QList<int> ids;
        int defaultId;
    } cases[] = {{21, {1, 2, 3002}, 1}, {22, {6, 7, 2, 3002}, 6}, {23, {1, 3002}, 1}};
    for (const Case& c : cases) {
        // The dialog is only constructed, not run, so its buttons can be read without a handler to
        // close it.
        qv::MessageDialog dialog(nullptr, {QStringLiteral("x"), 1, 0, {}}, c.dialogId);
        QList<int> ids;
        int defaultId = 0;
        for (QPushButton* b : dialog.findChildren<QPushButton*>()) {
            ids << b->property("qvId").toInt();
            if (b->isDefault())
                defaultId = b->property("qvId").toInt();
        }
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(defaultId, c.defaultId);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Warning !"));  // no caption given
    }
}

TEST_F(MessageDialogTest, HelpDisabledWithoutContextAndOpensTheTopicOtherwise)
{
    // The number after the text is the help context; with 0 there is no topic to open and the Help
    // button stays visible to callers but disabled.
    qv::MessageDialog none(nullptr, {QStringLiteral("x"), 0, 0, {}}, 21);
    EXPECT_FALSE(none.Button(3002)->isEnabled());

    bool stillOpen = false;
    QString page;
    // Help must not end the dialog. The handler presses it, notes that the dialog is still visible
    // and which page is open, and only then presses 7 to let RunMessageDialog return. Context 7040
    // leads to msg_7040.html.
    qvtest::WhenModal([&](QWidget* dialog) {
        qvtest::PressButton(dialog, 3002);
        stillOpen = dialog->isVisible();
        if (auto* help = qv::TheHelpWindowIfAny())
            page = help->CurrentPage();
        qvtest::PressButton(dialog, 7);
    });
    EXPECT_EQ(qv::RunMessageDialog(nullptr, {QStringLiteral("Data was change."), 7040, 0, {}}, 22),
              7);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(page, QStringLiteral("msg_7040.html"));
}

TEST_F(MessageDialogTest, WarningAndErrorCaptionsIconsAndTexts)
{
    // Id 9999 has no text: the dialog still appears, with the error caption and icon, and returns
    // the pressed button like the others.
    struct Case {
        bool error;
        int textId;
        QStringList args;
        const char* caption;
        int icon;
        const char* text;
    } cases[] = {
        {false,
         7040,
         {},
         "Warning !",
         qv::IconAsterisk,
         "Data was change.\nDo you want to save it now?"},
        {true, 7004, {}, "Error !", qv::IconHand, "Only one instance of this program allowed"},
        {true, 9999, {}, "Error !", qv::IconHand, ""},
    };
    for (const Case& c : cases) {
        QString caption, text;
        // Both start at -1, so the comparisons below fail if the handler did not get as far as
        // reading the dialog.
        int icon = -1, iconLabels = -1;
        qvtest::WhenModal([&](QWidget* w) {
            auto* dialog = qobject_cast<qv::MessageDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            caption = dialog->windowTitle();
            icon = dialog->Icon();
            text = dialog->Text();
            iconLabels = static_cast<int>(
                dialog->findChildren<QWidget*>(QStringLiteral("MessageIcon")).size());
            qvtest::PressButton(dialog, 1);
        });
        // Both calls use dialog 23, whose button 1 is the one the handler presses, so caption and
        // icon can differ only through the function chosen.
        int result = c.error ? qv::ShowError(nullptr, c.textId, c.textId, 23, c.args)
                             : qv::ShowWarning(nullptr, c.textId, c.textId, 23, c.args);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(icon, c.icon);
        EXPECT_EQ(iconLabels, 1);  // exactly one icon
        EXPECT_EQ(text, QString::fromLatin1(c.text));
    }
}

TEST_F(MessageDialogTest, CentredOverTheFrame)
{
    qvtest::SettingsDir settings("");
    qv::FrameWindow frame(settings.Path(), QString());
    frame.setGeometry(300, 200, 700, 500);
    frame.show();
    QApplication::processEvents();
    QPoint dialogCentre, frameCentre = frame.frameGeometry().center();
    qvtest::WhenModal([&](QWidget* dialog) {
        // Measured inside the handler, while the dialog is on screen; after ShowWarning returns it
        // is gone.
        dialogCentre = dialog->frameGeometry().center();
        qvtest::PressButton(dialog, 1);
    });
    qv::ShowWarning(&frame, 0, 7040, 21);
    // The centre of a rectangle is rounded to whole pixels, so a small difference across both axes
    // is allowed.
    EXPECT_LE((dialogCentre - frameCentre).manhattanLength(), 2);
}

TEST_F(MessageDialogTest, FatalErrorText)
{
    EXPECT_EQ(qv::FatalErrorText(7033),
              QStringLiteral("Fatal Error occured due to\nDialog failed"));
}

// Runs as the statement of a death test, so the box handler is set up in the process that is meant
// to end. A negative id stands for the out-of-memory path, which takes no text id; other ids go to
// FatalError.
void FatalAfterClosingTheBox(int textId)
{
    qvtest::WhenModal(
        [](QWidget* box) { qvtest::PressButton(box, 1), static_cast<QDialog*>(box)->accept(); });
    if (textId < 0)
        qv::FatalOutOfMemory();
    qv::FatalError(textId);
}

TEST_F(MessageDialogTest, FatalPathsEndWithOne)
{
    // In this style the child process starts the test program afresh and runs this test up to the
    // death statement, instead of going on from a fork. That matters with Qt, which may have
    // threads running that a fork would not carry over.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code is what counts here; the empty pattern accepts any error output.
    EXPECT_EXIT(FatalAfterClosingTheBox(7033), testing::ExitedWithCode(1), "");
    EXPECT_EXIT(FatalAfterClosingTheBox(-1), testing::ExitedWithCode(1), "");
    // A dialog number that is no message dialog takes the same path.
    EXPECT_EXIT(
        {
            qvtest::WhenModal([](QWidget* box) { static_cast<QDialog*>(box)->accept(); });
            qv::RunMessageDialog(nullptr, {}, 24);
        },
        testing::ExitedWithCode(1), "");
}

}  // namespace

namespace {

TEST_F(MessageDialogTest, GuiSinkShowsMessagesAndStatusTexts)
{
    qvtest::SettingsDir settings("");
    qv::FrameWindow frame(settings.Path(), QString());
    frame.show();
    // Taken after the frame is shown, since the status calls below are expected to reach this
    // frame's status bar.
    qv::MessageSink* sink = qv::TheGuiMessageSink();
    struct Case {
        qv::MessageKind kind;
        int dialogId;
        int press;
        const char* caption;
        int icon;
    } cases[] = {
        {qv::MessageKind::Error, 23, 1, "Error !", qv::IconHand},
        {qv::MessageKind::Warning, 22, 7, "Warning !", qv::IconAsterisk},
        {qv::MessageKind::Warning, 21, 2, "Warning !", qv::IconAsterisk},
    };
    for (const Case& c : cases) {
        QString caption, text;
        int icon = -1;
        qvtest::WhenModal([&](QWidget* w) {
            auto* dialog = qobject_cast<qv::MessageDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            caption = dialog->windowTitle();
            text = dialog->Text();
            icon = dialog->Icon();
            qvtest::PressButton(dialog, c.press);
        });
        // The sink returns the id of the pressed button. The text handed in must appear unchanged,
        // file name included, although a text id is passed with it.
        EXPECT_EQ(sink->Message(c.kind, 7042, 7042, c.dialogId, "Error reading file\n/tmp/x.msf"),
                  c.press);
        EXPECT_EQ(caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(icon, c.icon);
        EXPECT_EQ(text, QStringLiteral("Error reading file\n/tmp/x.msf"));
    }
    sink->Status(7045, "Loading... Please wait...");
    EXPECT_EQ(frame.Status()->SimpleText(), QStringLiteral("Loading... Please wait..."));
    // Id 0 clears the status text, whatever string comes with it.
    sink->Status(0, "ignored");
    EXPECT_EQ(frame.Status()->SimpleText(), QString());
    sink->Busy(true);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    sink->Busy(false);
    // Qt keeps override cursors on a stack, so this also shows that Busy(true) pushed no more than
    // Busy(false) takes off.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
