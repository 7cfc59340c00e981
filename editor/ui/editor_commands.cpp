// The editor window's command table and the handlers the program fills in.
#include "editor_commands.h"

#include "annotation_view.h"
#include "command_ids.h"
#include "curation_commands.h"
#include "edit_window.h"
#include "font_choice.h"
#include "zoom_commands.h"

#include <QGuiApplication>

#include <vector>

namespace qv {
namespace {

using E = CommandEnable;

// The parent is matched by class name, and a window without a parent fails the first test and is
// closed itself. In an MDI area the sub-window is the one to close, since it holds the frame round
// this widget. The result is 1 whichever way the close ends, because what close() returns is not
// looked at.
int CloseWindow(EditWindow& w)
{
    if (QWidget* sub = w.parentWidget(); sub && sub->inherits("QMdiSubWindow"))
        sub->close();
    else
        w.close();
    return 1;
}

// The document takes the button's state as it is, so with a frame a second run with the button
// unchanged leaves the switch alone. Without one, each run turns it over. The repaint comes from
// the command's row in the table.
int ToggleViewDiff(EditWindow& w)
{
    AlignmentDoc& d = w.Doc();
    // The toolbar's check button has toggled already; without a frame the switch flips.
    d.SetViewDiff(Frame() ? Frame()->IsToolButtonChecked(cmd::ViewDiff) : !d.bViewDiff());
    return 1;
}

int ShowHelpContents(EditWindow&)
{
    // Without a frame there is nothing to show help in, and the command still counts as carried
    // out.
    if (Frame())
        Frame()->ShowHelp(0);
    return 1;
}

// Cut is Copy followed by deleting the block.
int CutBlock(EditWindow& w)
{
    // Copy has no built-in handler, so it is run through the table to reach the one the program
    // filled in. It has to come before DeleteBlock, which takes away the cells it reads.
    EditorCommands::Run(cmd::Copy, w);
    w.Doc().DeleteBlock();
    return 1;
}

// Select All: the block of every row over the longest row's length.
int SelectAllCells(EditWindow& w)
{
    AlignmentDoc& d = w.Doc();
    // The column end is the length itself, while the row end is the last row's index: 3 rows with
    // a longest row of 120 give (0, 0, 120, 2). Without rows the last index would be -1, which is
    // why the table row has withoutRows false.
    d.SetSelection(0, 0, d.nMaxLength(), d.nSeqCount() - 1);
    // The Cut button is not among those that follow every command, so it is set here, from what
    // the document reports after the call.
    w.SetButton(cmd::Cut, d.HasSelection() ? ButtonState::Enabled : ButtonState::Disabled);
    w.SelectionChanged();
    return 1;
}

// A command the document carries out itself, with the modifier keys held now.
EditorCommandHook DocumentCommand(int id)
{
    // The id is captured by value because the hook outlives this call. The modifier keys are read
    // inside the lambda, when the command runs, not when the table is built.
    return [id](EditWindow& w) {
        return w.Doc().ExecuteCommand(id, ModsOf(QGuiApplication::keyboardModifiers()));
    };
}

// rows and builtIn are matched by index, so neither may be reordered, grown or shrunk without the
// other. Only the handlers inside the rows change after the table is built.
struct Table {
    std::vector<EditorCommand> rows;
    std::vector<EditorCommandHook> builtIn;  // one per row, null where the program fills in
    EditorDropHook drop;
    EditorKeyHook key;
};

std::vector<EditorCommand> BuiltInRows()
{
    // A document command can bring the first rows into an empty document, as Add Empty Sequence
    // does, so the rows made by doc ask for the first layout.
    constexpr unsigned docFx = FirstRowsLayout;
    const auto doc = [](int id, bool withoutRows = false) {
        return EditorCommand{id, E::Document, withoutRows, DocumentCommand(id), docFx};
    };
    // A row for the frame has no handler and no effects, so Run gives 0 for it unless a handler is
    // filled in.
    const auto frame = [](int id, CommandEnable enable) {
        return EditorCommand{id, enable, false, nullptr, 0, true};
    };
    // The fields stand in the order id, enable, withoutRows, handler, effects. A null handler
    // waits for SetHandler. An id should appear once, since the search stops at the first match.
    return {
        // File
        frame(cmd::Open, E::Always),
        {cmd::Add, E::Always, true, nullptr, NewCaret | EvenEndGaps | Repaint},
        {cmd::ViewSource, E::Rows, false, nullptr, 0},
        {cmd::Save, E::Rows, false, nullptr, 0},
        {cmd::SaveAs, E::Rows, false, nullptr, 0},
        {cmd::SaveBitmap, E::Rows, false, nullptr, 0},
        {cmd::SaveMetafile, E::Rows, false, nullptr, 0},
        {cmd::SaveSvgFigure, E::Rows, false, nullptr, 0},
        {cmd::SavePdfFigure, E::Rows, false, nullptr, 0},
        {cmd::SavePngFigure, E::Rows, false, nullptr, 0},
        {cmd::Close, E::Always, true, CloseWindow, 0},
        {cmd::Print, E::Rows, false, nullptr, PadRowsFirst | Repaint},
        frame(cmd::PrintSetup, E::Always),
        frame(cmd::Exit, E::Always),
        // Edit; deleting every row stays undoable, so Undo and Redo run without rows
        doc(cmd::Undo, true),
        doc(cmd::Redo, true),
        {cmd::Cut, E::Document, false, CutBlock, MoveCaret},
        {cmd::Copy, E::Rows, false, nullptr, 0},
        {cmd::Paste, E::Document, false, nullptr, EvenEndGaps},
        doc(cmd::Del),
        {cmd::SelectAll, E::Rows, false, SelectAllCells, Repaint},
        {cmd::Find, E::Rows, false, nullptr, 0},
        {cmd::GoTo, E::Rows, false, nullptr, CursorIntoView},
        {cmd::EditName, E::Rows, false, nullptr, CursorRowName},
        // Sequence
        doc(cmd::MarkSeq),
        doc(cmd::MarkAll),
        doc(cmd::UnmarkAll),
        doc(cmd::InvertMark),
        doc(cmd::GroupOper),
        doc(cmd::AddEmptySeq, true),
        doc(cmd::RemoveGaps),
        doc(cmd::AddGapsToEnd),
        doc(cmd::RemoveUnknown),
        doc(cmd::ReplaceUnknown),
        doc(cmd::ToUpperCase),
        doc(cmd::DeleteMarked),
        {cmd::SelectRegion, E::Rows, false, nullptr, ClampSelection | Repaint | SelectionIntoView},
        {cmd::MultAlign, E::Rows, false, nullptr, EvenEndGaps | Repaint},
        {cmd::AddFuncs, E::Rows, false, nullptr, Repaint},
        {cmd::TreeWindow, E::Rows, false, nullptr, 0},
        {cmd::SortByTree, E::Rows, false, nullptr, Repaint},
        {cmd::GroupByTreeCut, E::Rows, false, nullptr, Repaint},
        // Options
        {cmd::Preferences, E::Always, false, nullptr, EvenEndGaps | Repaint},
        {cmd::Font, E::Always, false, ChooseScreenFont, NewCaret | Repaint},
        {cmd::PrintFont, E::Always, false, ChoosePrintFont, 0},
        // Window
        frame(cmd::Tile, E::Rows),
        frame(cmd::Cascade, E::Rows),
        // Help
        {cmd::HelpContents, E::Always, true, ShowHelpContents, 0},
        frame(cmd::HelpSearch, E::Rows),
        frame(cmd::HelpOnHelp, E::Rows),
        {cmd::About, E::Always, true, nullptr, 0},
        // Toolbar only
        {cmd::ViewDiff, E::Rows, false, ToggleViewDiff, Repaint},
        // View: the annotation rows
        {cmd::ShowConservation, E::Rows, false, AnnotationToggle(0), Repaint},
        {cmd::ShowQuality, E::Rows, false, AnnotationToggle(1), Repaint},
        {cmd::ShowConsensusRow, E::Rows, false, AnnotationToggle(2), Repaint},
        {cmd::ShowOccupancy, E::Rows, false, AnnotationToggle(3), Repaint},
        {cmd::ShowFileAnnotations, E::Rows, false, AnnotationToggle(4), Repaint},
        {cmd::ShowSequenceAnnotations, E::Rows, false, AnnotationToggle(5), Repaint},
        // Name popup
        doc(cmd::MoveUp),
        doc(cmd::MoveDown),
        doc(cmd::MoveTop),
        doc(cmd::MoveBottom),
        doc(cmd::PopupMarkSeq),
        {cmd::PopupEditName, E::Document, false, nullptr, MouseRowName},
        // Curation
        {cmd::DeleteGapsInSelection, E::Document, false, DeleteGapsInSelectionCommand, docFx},
        {cmd::SlideLeft, E::Document, false,
         [](EditWindow& w) { return SlideSelectionCommand(w, -1); }, MoveCaret},
        {cmd::SlideRight, E::Document, false,
         [](EditWindow& w) { return SlideSelectionCommand(w, 1); }, MoveCaret},
        {cmd::RealignSelection, E::Document, false, nullptr, EvenEndGaps | Repaint},
        {cmd::CopyFasta, E::Document, false, nullptr, 0},
        {cmd::RemoveGapColumns, E::Document, false,
         [](EditWindow& w) { return RemoveColumnsCommand(w, true, 1.0); }, MoveCaret},
        {cmd::RemoveGappyColumns, E::Document, false, nullptr, MoveCaret},
        {cmd::RemoveRedundant, E::Document, false, nullptr, MoveCaret | CursorIntoView},
        {cmd::SortByName, E::Document, false,
         [](EditWindow& w) { return SortRowsCommand(w, AlignmentDoc::RowOrder::Name); },
         MoveCaret | CursorIntoView},
        {cmd::SortByLength, E::Document, false,
         [](EditWindow& w) { return SortRowsCommand(w, AlignmentDoc::RowOrder::UngappedLength); },
         MoveCaret | CursorIntoView},
        {cmd::SortByIdentity, E::Document, false,
         [](EditWindow& w) {
             return SortRowsCommand(w, AlignmentDoc::RowOrder::IdentityToCurrent);
         },
         MoveCaret | CursorIntoView},
        // View
        {cmd::ZoomIn, E::Rows, false, [](EditWindow& w) { return ZoomStep(w, -1); }, 0},
        {cmd::ZoomOut, E::Rows, false, [](EditWindow& w) { return ZoomStep(w, 1); }, 0},
        {cmd::ZoomReset, E::Rows, false, [](EditWindow& w) { return ZoomStep(w, 0); }, 0},
        frame(cmd::Overview, E::Always),
    };
}

Table& T()
{
    // Built on first use, so a handler can be set at any point of the start without the table
    // having to be prepared.
    static Table t = [] {
        Table made;
        made.rows = BuiltInRows();
        // The handlers are copied before anyone can reach the table, so builtIn holds the original
        // ones whatever SetHandler does later.
        for (const EditorCommand& row : made.rows)
            made.builtIn.push_back(row.handler);
        return made;
    }();
    return t;
}

EditorCommand* FindRow(int command)
{
    // The pointer points into the vector itself. It stays good because the rows are not added to
    // or removed after the table is built.
    for (EditorCommand& row : T().rows)
        if (row.id == command)
            return &row;
    return nullptr;
}

}  // namespace

std::span<const EditorCommand> EditorCommands::Rows()
{
    // A view of the live rows, not a copy: a handler set later shows through it.
    return T().rows;
}

const EditorCommand* EditorCommands::Find(int command)
{
    return FindRow(command);
}

void EditorCommands::SetHandler(int command, EditorCommandHook hook)
{
    EditorCommand* row = FindRow(command);
    if (!row)
        return;
    // The row's distance from the start of the vector is its index in builtIn. A null hook for
    // Close thus brings back CloseWindow, while for Copy it leaves the handler null again.
    row->handler = hook ? std::move(hook) : T().builtIn[std::size_t(row - T().rows.data())];
}

const EditorCommandHook* EditorCommands::Handler(int command)
{
    const EditorCommand* row = FindRow(command);
    // An unknown command and a row with an empty handler both give null, so a pointer that is not
    // null can be called without another test. It points at the row's own handler, which a later
    // SetHandler replaces.
    return row && row->handler ? &row->handler : nullptr;
}

int EditorCommands::Run(int command, EditWindow& window)
{
    // Neither the enable rule, withoutRows nor the effects are looked at here. They are left to
    // the caller, and a handler that runs another command, as CutBlock does, gets only that
    // command's handler.
    const EditorCommandHook* hook = Handler(command);
    return hook ? (*hook)(window) : 0;
}

void EditorCommands::SetDropHandler(EditorDropHook hook)
{
    T().drop = std::move(hook);
}
const EditorDropHook& EditorCommands::DropHandler()
{
    // The hook is empty until one is set, and calling an empty std::function throws, so test it
    // first. The same holds for KeyHandler.
    return T().drop;
}
void EditorCommands::SetKeyHandler(EditorKeyHook hook)
{
    T().key = std::move(hook);
}
const EditorKeyHook& EditorCommands::KeyHandler()
{
    return T().key;
}

void EditorCommands::Clear()
{
    Table& t = T();
    // The handlers are put back in place instead of building the table again, so row pointers and
    // spans handed out earlier stay good.
    for (std::size_t i = 0; i < t.rows.size(); ++i)
        t.rows[i].handler = t.builtIn[i];
    t.drop = nullptr;
    t.key = nullptr;
}

}  // namespace qv
