// The Find dialog on real editor windows: options as the user sets them, the regular
// expression through the loaded regexp.so, message 7053, the origin after a search, the
// remembered text, retargeting, and editing while the dialog is open.
#include "dialog_test_support.h"

#include "command_ids.h"
#include "find_dialog.h"
#include "regexp_loader.h"
#include "string_table.h"

#include <dlfcn.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace qvtest {
namespace {

// Drives the Find dialog through its numbered controls on real editor windows and checks the
// selection, the cursor and the messages that result. SetUp points the regular-expression loader
// at the built library and clears the remembered search text before a test opens anything;
// TearDown closes a leftover dialog while the frame still exists. Most tests call Open, OpenFind
// and then Search, which sets the controls and presses button 1. The outcome is read from the
// window's document or from the frame's recorded messages.
class FindDialogTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        qv::RegexpLoader::SetLibraryPath(QStringLiteral(QV_BIN_DIR "/regexp.so"));
        qv::FindDialog::SetRememberedText(QString());
    }
    void TearDown() override
    {
        if (qv::FindDialog* f = qv::FindDialog::Current())
            f->close();
        QApplication::processEvents();
        // The path is shared by the whole process, so it is reset here rather than left for the
        // next test.
        qv::RegexpLoader::SetLibraryPath(QString());
        DialogTest::TearDown();
    }
    qv::FindDialog* OpenFind(qv::EditWindow* w)
    {
        Command(w, qv::cmd::Find);
        qv::FindDialog* f = qv::FindDialog::Current();
        // ASSERT_NE cannot be used in a function that returns a value, so a failure is recorded
        // and the null pointer still goes back to the caller.
        EXPECT_NE(f, nullptr);
        return f;
    }
    // Sets the dialog's controls and presses Find Next.
    void Search(qv::FindDialog* f, const char* text, int direction = 3025, int scope = 3023,
                int origin = 0, bool regex = false, bool gaps = false)
    {
        Ctl<QLineEdit>(f, 3022)->setText(QString::fromLatin1(text));
        Ctl<QRadioButton>(f, direction)->setChecked(true);
        Ctl<QRadioButton>(f, scope)->setChecked(true);
        // An origin of 0 leaves the origin buttons as the dialog or an earlier search set them.
        if (origin)
            Ctl<QRadioButton>(f, origin)->setChecked(true);
        // Both boxes are set on every call, so an option from an earlier Search does not carry
        // over.
        Ctl<QCheckBox>(f, 3027)->setChecked(regex);
        Ctl<QCheckBox>(f, 3028)->setChecked(gaps);
        Press(f, 1);
    }
    // The end is exclusive: a three-letter match at position 2 gives 2 and 5. The cursor is
    // expected at the start of the match, also after a backward search.
    static void ExpectSelection(const qv::AlignmentDoc& d, int row, int start, int end)
    {
        EXPECT_EQ(d.nSelStartSeq(), row);
        EXPECT_EQ(d.nSelEndSeq(), row);
        EXPECT_EQ(d.nSelStartPos(), start);
        EXPECT_EQ(d.nSelEndPos(), end);
        EXPECT_EQ(d.nCurSeq(), row);
        EXPECT_EQ(d.nCurPos(), start);
    }
};

TEST_F(FindDialogTest, StartsWithDefaultsAndFindsCaseInsensitively)
{
    // The first row holds no match, so the search has to run on into row 1, where GLY stands at 2
    // to 5 and gly at 7 to 10.
    qv::EditWindow* w = Open({"KKKK", "AAGLYAAgly"});
    qv::FindDialog* f = OpenFind(w);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->isModal());
    EXPECT_TRUE(Ctl<QRadioButton>(f, 3023)->isChecked());
    EXPECT_TRUE(Ctl<QRadioButton>(f, 3029)->isChecked());
    EXPECT_TRUE(Ctl<QRadioButton>(f, 3025)->isChecked());
    EXPECT_FALSE(Ctl<QCheckBox>(f, 3027)->isChecked());
    EXPECT_FALSE(Ctl<QCheckBox>(f, 3028)->isChecked());
    Search(f, "gly");
    ExpectSelection(w->Doc(), 1, 2, 5);
    EXPECT_TRUE(frame->IsToolButtonEnabled(qv::cmd::Cut));
    // The same word again moves on to the next occurrence, in its lower-case spelling.
    Press(f, 1);
    ExpectSelection(w->Doc(), 1, 7, 10);
    EXPECT_TRUE(frame->messages.empty());
}

TEST_F(FindDialogTest, OptionExamples)
{
    // A row of -1 means that nothing may be found and message 7053 must come instead. In A-C--D,
    // searching AC with gaps ignored selects 0 to 5, as the two gaps after C are taken in up to D.
    // Backward from 6 in XABYAB, the match at 4 to 6 that ends at the cursor is passed over for
    // the one at 1 to 3. In the last case the AB of row 1 starts before the cursor and that of row
    // 0 is outside the scope.
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int curSeq, curPos;
        const char* text;
        int direction, scope;
        bool gaps;
        int row, start, end;
    } cases[] = {
        {"ignore gaps", {"A-C--D"}, 0, 0, "ACD", 3025, 3023, true, 0, 0, 6},
        {"ignore gaps, gaps after", {"A-C--D"}, 0, 0, "AC", 3025, 3023, true, 0, 0, 5},
        {"backward", {"XABYAB"}, 0, 6, "AB", 3026, 3023, false, 0, 1, 3},
        {"this seq", {"XXAB", "ABXX"}, 1, 1, "AB", 3025, 3024, false, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qv::EditWindow* w = Open(c.rows);
        // SetCursor takes the position first and the sequence second.
        w->Doc().SetCursor(c.curPos, c.curSeq);
        qv::FindDialog* f = OpenFind(w);
        // The frame collects messages over all cases, so only the growth since this point belongs
        // to the current one.
        const size_t before = frame->messages.size();
        Search(f, c.text, c.direction, c.scope, 0, false, c.gaps);
        if (c.row < 0) {
            ASSERT_EQ(frame->messages.size(), before + 1);
            EXPECT_EQ(frame->messages.back().textId, 7053);
        } else {
            ExpectSelection(w->Doc(), c.row, c.start, c.end);
        }
        // The editor is the content of an MDI subwindow, so its parent is what has to be closed.
        w->parentWidget()->close();
        QApplication::processEvents();
    }
}

TEST_F(FindDialogTest, NotFoundShowsMessageOwnedByDialogAndKeepsSelection)
{
    // GLY occurs once, at the very start, so the second press shows that the search neither wraps
    // round nor finds the selected match again.
    qv::EditWindow* w = Open({"GLYKKK"});
    qv::FindDialog* f = OpenFind(w);
    Search(f, "gly");
    ExpectSelection(w->Doc(), 0, 0, 3);
    Press(f, 1);  // the only occurrence: nothing further
    ASSERT_EQ(frame->messages.size(), 1u);
    EXPECT_EQ(frame->messages[0].textId, 7053);
    EXPECT_EQ(frame->messages[0].dialogId, 23);
    EXPECT_EQ(frame->messages[0].owner, f);
    ExpectSelection(w->Doc(), 0, 0, 3);
}

TEST_F(FindDialogTest, OriginSwitchesToFromCursorAfterEverySearch)
{
    qv::EditWindow* w = Open({"ABXAB"});
    qv::FindDialog* f = OpenFind(w);
    // AB is found and QQ is not; the origin must switch from 3030 back to 3029 in both cases.
    for (const char* text : {"AB", "QQ"}) {
        Search(f, text, 3025, 3023, 3030);
        EXPECT_TRUE(Ctl<QRadioButton>(f, 3029)->isChecked()) << text;
        EXPECT_FALSE(Ctl<QRadioButton>(f, 3030)->isChecked()) << text;
    }
}

TEST_F(FindDialogTest, RegularExpressionThroughLoadedLibraryKeepsEscapeCase)
{
    qv::EditWindow* w = Open({"ACDEF", "AC1DE"});
    qv::FindDialog* f = OpenFind(w);
    ASSERT_TRUE(f->RegexAvailable());
    EXPECT_TRUE(Ctl<QCheckBox>(f, 3027)->isEnabled());
    // The escape must reach the library as typed. Folded to upper case it would be \D, which
    // matches the A at the start of row 0 instead of the digit at position 2 of row 1.
    Search(f, "\\d", 3025, 3023, 0, true);
    ExpectSelection(w->Doc(), 1, 2, 3);
    // A lower-case class and an invalid pattern.
    w->Doc().SetCursor(0, 0);
    w->Doc().ClearSelection();
    Search(f, "c[d1]e", 3025, 3023, 0, true);
    // The lower-case pattern matches CDE at 1 to 4, so regular expressions ignore case too.
    ExpectSelection(w->Doc(), 0, 1, 4);
    // A real miss keeps the seed's message.
    Search(f, "c[d1]eq", 3025, 3023, 0, true);
    // The count of one also proves that the two successful searches before it reported nothing.
    ASSERT_EQ(frame->messages.size(), 1u);
    EXPECT_EQ(frame->messages[0].textId, 7053);
}

TEST_F(FindDialogTest, InvalidExpressionSaysWhereAndWhy)
{
    struct Case {
        const char* pattern;
        const char* reason;  // the start of PCRE2's reason
        int offset;
    } cases[] = {
        {"(", "missing closing parenthesis", 1},         {"W[YF", "missing terminating ]", 4},
        {"K{3,1}", "numbers out of order", 5},           {"*A", "quantifier does not follow", 0},
        {"N(?<x", "syntax error in subpattern name", 5},
    };
    qv::EditWindow* w = Open({"PANPFATPLEILPEWYLYPVF", "PANPMSTPAHIVPEWYFLPVY"});
    qv::FindDialog* f = OpenFind(w);
    ASSERT_TRUE(f->RegexAvailable());
    // A valid search comes first, so that there is a selection, PEWY at 12 to 16, which the
    // failing patterns must leave alone.
    Search(f, "PEWY", 3025, 3023, 0, true);
    ExpectSelection(w->Doc(), 0, 12, 16);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        const size_t before = frame->messages.size();
        Search(f, c.pattern, 3025, 3023, 3030, true);
        ASSERT_EQ(frame->messages.size(), before + 1);
        const auto& m = frame->messages.back();
        EXPECT_EQ(m.textId, 7460);
        EXPECT_EQ(m.owner, f);
        // The arguments are the pattern, the reason and the offset, in that order; the checks
        // below index them, so a wrong count must stop the test here.
        ASSERT_EQ(m.args.size(), 3);
        EXPECT_EQ(m.args[0], QString::fromLatin1(c.pattern));
        EXPECT_TRUE(m.args[1].startsWith(QString::fromLatin1(c.reason))) << m.args[1].toStdString();
        EXPECT_EQ(m.args[2], QString::number(c.offset));
        // The document keeps its selection.
        ExpectSelection(w->Doc(), 0, 12, 16);
        // The text shown says which expression and where.
        const std::string reason = m.args[1].toStdString(), offset = m.args[2].toStdString();
        // The frame stores only the text's number and arguments, so the full wording is built here
        // from the same values.
        const qv::TextString shown = qv::LoadText(7460, c.pattern, reason.c_str(), offset.c_str());
        EXPECT_GE(shown.FindText(c.pattern), 0);
        EXPECT_GE(shown.FindText(" at offset "), 0);
    }
    // Without the regular-expression option the same text is a plain (missing) text.
    Search(f, "(", 3025, 3023, 3030, false);
    EXPECT_EQ(frame->messages.back().textId, 7053);
}

TEST_F(FindDialogTest, MissingLibraryOnlyDisablesRegularExpression)
{
    // This replaces the path from SetUp with one that does not exist, and must come before
    // OpenFind because the library is loaded while the dialog is open.
    qv::RegexpLoader::SetLibraryPath(dir->filePath(QStringLiteral("nowhere/regexp.so")));
    qv::EditWindow* w = Open({"AC1DE"});
    qv::FindDialog* f = OpenFind(w);
    EXPECT_FALSE(f->RegexAvailable());
    EXPECT_FALSE(Ctl<QCheckBox>(f, 3027)->isEnabled());
    // A plain search still works without the library: 1D stands at 2 to 4.
    Search(f, "1d");
    ExpectSelection(w->Doc(), 0, 2, 4);
}

TEST_F(FindDialogTest, OneDialogRetargetedAndTextRemembered)
{
    qv::EditWindow* a = Open({"KKAB"});
    qv::EditWindow* b = Open({"ABKK"});
    qv::FindDialog* f = OpenFind(a);
    EXPECT_EQ(f->Target(), a);
    // The second window gets the same dialog object, now aimed at b, rather than a second dialog.
    EXPECT_EQ(OpenFind(b), f);
    EXPECT_EQ(f->Target(), b);
    Search(f, "ab");
    ExpectSelection(b->Doc(), 0, 0, 2);
    // A start of -1 means no selection: the search left the former target alone.
    EXPECT_EQ(a->Doc().nSelStartPos(), -1);
    // The library is loaded while the dialog is open, and released when it closes.
    void* held = dlopen(QV_BIN_DIR "/regexp.so", RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(held, nullptr);
    // RTLD_NOLOAD returns a handle only for a library that is already loaded, but that handle
    // counts as a reference. Unless it is given back, the library would stay loaded and the check
    // after closing would fail.
    if (held)
        dlclose(held);
    f->close();
    // The dialog is deleted by a deferred event, and no event loop runs in the test body, so the
    // event is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(qv::FindDialog::Current(), nullptr);
    EXPECT_EQ(dlopen(QV_BIN_DIR "/regexp.so", RTLD_NOW | RTLD_NOLOAD), nullptr);
    qv::FindDialog* again = OpenFind(a);
    // The text was typed into the dialog that is now gone, so it must have been kept outside it.
    EXPECT_EQ(Ctl<QLineEdit>(again, 3022)->text(), QStringLiteral("ab"));
    Press(again, 1);
    ExpectSelection(a->Doc(), 0, 2, 4);
}

TEST_F(FindDialogTest, EditorStaysUsableAndClosedTargetIsIgnored)
{
    qv::EditWindow* w = Open({"ABCDEF"});
    qv::FindDialog* f = OpenFind(w);
    ASSERT_TRUE(f->isVisible());
    // Keys reach the editor while the dialog is open.
    QTest::keyClick(w, Qt::Key_Right);
    QTest::keyClick(w, Qt::Key_Right);
    EXPECT_EQ(w->Doc().nCurPos(), 2);
    // With the cursor at 2, the minus key inserts a gap there, which moves CD from 2 to 3; the
    // search below must see the edited row.
    QTest::keyClick(w, Qt::Key_Minus);
    EXPECT_EQ(Row(w, 0), "AB-CDEF");
    Search(f, "cd");
    ExpectSelection(w->Doc(), 0, 3, 5);
    // Closing the window leaves the dialog without a target: Find Next does nothing.
    w->Doc().TakeSavedSnapshot();
    w->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f->Target(), nullptr);
    // Called directly instead of through Press, so that the return value can be checked as well.
    EXPECT_EQ(f->FindNextClicked(), 0);
    EXPECT_TRUE(frame->messages.empty());
}

TEST_F(FindDialogTest, ActivationTargetsTheEditorFocusedLast)
{
    qv::EditWindow* a = Open({"KKAB"});
    qv::EditWindow* b = Open({"ABKK"});
    qv::FindDialog* f = OpenFind(a);
    // The user clicks into window b, then back into the Find dialog.
    frame->area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(b->parentWidget()));
    b->activateWindow();
    b->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    // The retargeting below follows the last focused editor, so the test stops here if b did not
    // get the focus.
    ASSERT_EQ(qv::EditWindow::LastFocused(), b);
    // The activation event is sent by hand, so the check does not depend on the window system
    // activating the dialog.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(f, &activate);
    EXPECT_EQ(f->Target(), b);
    Search(f, "ab");
    EXPECT_EQ(b->Doc().nSelStartPos(), 0);
    EXPECT_EQ(a->Doc().nSelStartPos(), -1);
}

TEST_F(FindDialogTest, EscapeAndCloseEndTheDialog)
{
    qv::EditWindow* w = Open({"AB"});
    // Pass 0 ends the dialog with Escape and pass 1 with button 2; the second pass also needs
    // OpenFind to make a new dialog after the first was deleted.
    for (int how : {0, 1}) {
        qv::FindDialog* f = OpenFind(w);
        ASSERT_TRUE(f->isVisible());
        if (how == 0)
            QTest::keyClick(f, Qt::Key_Escape);
        else
            Press(f, 2);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(qv::FindDialog::Current(), nullptr) << how;
    }
}

TEST_F(FindDialogTest, HelpOpensTopic32AndKeepsDialog)
{
    qv::FindDialog* f = OpenFind(Open({"AB"}));
    Press(f, 3002);
    // Comparing the whole list shows that the button asked for topic 32 exactly once and for no
    // other.
    EXPECT_EQ(frame->helpContexts, std::vector<int>{32});
    EXPECT_TRUE(f->isVisible());
}

}  // namespace
}  // namespace qvtest
