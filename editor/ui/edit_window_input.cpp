// The editor window's input: keyboard table, mouse modes, name-column popup, commands,
// focus and dropped files.
#include "edit_window.h"

#include "command_ids.h"
#include "editor_commands.h"
#include "font_choice.h"
#include "menu_state.h"
#include "menu_tables.h"
#include "row_lines.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

#include <algorithm>
#include <iterator>
#include <vector>

namespace qv {

Mods ModsOf(Qt::KeyboardModifiers m)
{
    Mods mods;
    mods.shift = m & Qt::ShiftModifier;
    mods.ctrl = m & Qt::ControlModifier;
    return mods;
}

namespace {

// The name popup's items whose state the document decides; the others are always offered.
constexpr int kPopupStateCommands[] = {cmd::Undo, cmd::MoveUp, cmd::MoveDown, cmd::MoveTop,
                                       cmd::MoveBottom};

// The character printed on a key of the digit row or the minus key, whatever Shift and the
// keyboard layout make of it ("2" for Shift+2, and for the "2" key of a French keyboard);
// 0 for other keys. Linux key codes (X11 and Wayland alike) are evdev codes plus 8.
int KeyCap(const QKeyEvent* e)
{
#if defined(Q_OS_LINUX)
    const quint32 code = e->nativeScanCode();
    if (code >= 10 && code <= 18)
        return int('1' + (code - 10));
    if (code == 19)
        return '0';
    if (code == 20)
        return '-';
#else
    (void)e;
#endif
    return 0;
}

// The key offered to the additional functions' shortcuts: letters as Qt reports them, the
// digit row by its key cap, anything else as reported.
int ShortcutKeyOf(const QKeyEvent* e)
{
    const int key = e->key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key;
    const int cap = KeyCap(e);
    return cap && cap != '-' ? cap : key;
}

QString MenuText(const char* text)
{
    QString s = QString::fromLatin1(text);
    s.replace(QLatin1Char('\b'), QLatin1Char('\t'));
    return s;
}

}  // namespace

// ------------------------------------------------------------------ keyboard

void EditWindow::MoveCursor(int dx, int dy)
{
    Mods mods = ModsOf(QGuiApplication::keyboardModifiers());
    mods.mouseSelecting =
        mouseMode_ == MouseSelect && (QGuiApplication::mouseButtons() & Qt::LeftButton);
    doc_->MoveCursor(dx, dy, mods);
}

void EditWindow::AfterInput()
{
    UpdateGroupButton();
    UpdateHistoryButtons();
}

void EditWindow::keyPressEvent(QKeyEvent* e)
{
    statusNote_.clear();  // a command's note lasts until the next input
    HandleKey(e);
    AfterInput();
}

void EditWindow::HandleKey(QKeyEvent* e)
{
    statusNote_.clear();
    AlignmentDoc& d = *doc_;
    const int key = e->key();
    const Qt::KeyboardModifiers mods = e->modifiers();
    const bool rows = d.HasRows();
    const EditorKeyHook& keyHook = EditorCommands::KeyHandler();

    const int shortcutKey = ShortcutKeyOf(e);
    if (mods & Qt::AltModifier) {
        // Alt combinations belong to the additional functions' shortcuts and the menus.
        if (rows && ShortcutSwitch() && keyHook && keyHook(*this, shortcutKey, mods))
            return;
        e->ignore();
        return;
    }
    const bool offered = key != Qt::Key_Backspace && key != Qt::Key_Tab && key != Qt::Key_Return &&
                         key != Qt::Key_Enter && key != Qt::Key_Escape && key != Qt::Key_Space &&
                         key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt &&
                         key != Qt::Key_Meta;
    if (rows && offered && ShortcutSwitch() && keyHook && keyHook(*this, shortcutKey, mods))
        return;
    if (!rows)
        return;

    const Mods m = ModsOf(mods);
    Mods shiftOnly;
    shiftOnly.shift = m.shift;
    const auto refresh = [this] {
        RefreshStatusLine();
        UpdateCaret();
    };
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        d.InsertAtCursor(char('A' + (key - Qt::Key_A)), m);
        refresh();
        return;
    }
    // The minus key inserts a gap with Shift too (Shift turns it into "_" on most layouts).
    switch (KeyCap(e) == '-' ? int(Qt::Key_Minus) : key) {
    case Qt::Key_Space:
    case Qt::Key_Minus:
        d.InsertAtCursor('-', m);
        refresh();
        return;
    case Qt::Key_Backspace:
        d.DeleteLeft();
        refresh();
        return;
    case Qt::Key_Delete:
        d.DeleteAtCursor(m);
        refresh();
        return;
    case Qt::Key_Insert:
        if (m.ctrl)
            EditorCommands::Run(cmd::Copy, *this);
        else if (m.shift)
            EditorCommands::Run(cmd::Paste, *this);
        d.TrimCommonEndGaps();
        refresh();
        return;
    case Qt::Key_F1:
        if (Frame())
            Frame()->ShowHelp(0);
        return;
    case Qt::Key_F3:
        d.TrimCommonEndGaps();
        RepaintAll();
        return;
    case Qt::Key_Escape:
        // Clears the selection; with Shift held the selection stays and keeps extending.
        d.MoveCursor(0, 0, shiftOnly);
        break;
    case Qt::Key_Left: d.MoveCursor(-1, 0, m); break;
    case Qt::Key_Right: d.MoveCursor(1, 0, m); break;
    case Qt::Key_Up: d.MoveCursor(0, -1, m); break;
    case Qt::Key_Down: d.MoveCursor(0, 1, m); break;
    case Qt::Key_PageUp:
        if (d.nCurSeq() == view_.nFirstSeq)
            d.MoveCursor(0, view_.nFirstSeq - view_.nLastSeq + 1, shiftOnly);
        else
            d.MoveCursor(0, view_.nFirstSeq - d.nCurSeq(), shiftOnly);
        break;
    case Qt::Key_PageDown:
        if (d.nCurSeq() == view_.nLastSeq)
            d.MoveCursor(0, view_.nLastSeq - view_.nFirstSeq - 1, shiftOnly);
        else
            d.MoveCursor(0, view_.nLastSeq - d.nCurSeq(), shiftOnly);
        break;
    case Qt::Key_Home:
        if (m.ctrl)
            d.MoveCursor(-d.nMaxLength(), -d.nSeqCount(), shiftOnly);
        else
            d.MoveCursor(-d.nMaxLength(), 0, shiftOnly);
        break;
    case Qt::Key_End:
        if (m.ctrl)
            d.MoveCursor(d.Entry(d.nSeqCount() - 1).sLetters.size(), d.nSeqCount(), shiftOnly);
        else
            d.MoveCursor(d.Entry(d.nCurSeq()).sLetters.size(), 0, shiftOnly);
        break;
    default: break;
    }
    refresh();
}

// ------------------------------------------------------------------ mouse

int EditWindow::RowAt(int y) const
{
    return RowAtY(*doc_, view_, view_.nFirstSeq, y);
}

int EditWindow::PosAt(int x) const
{
    // At the font's size a cell's last pixel column counts to the next cell, as it always
    // did; zoomed, each pixel belongs to the cell drawn there (cells of one or two pixels
    // would otherwise be missed half the time).
    const int from = zoom_ > 0 ? view_.LetterX() : view_.nNameWidth + kDividerGrip;
    return (x - from) / view_.nCharWidth + view_.nFirstPos;
}

void EditWindow::mousePressEvent(QMouseEvent* e)
{
    statusNote_.clear();
    AlignmentDoc& d = *doc_;
    if (!d.HasRows())
        return;
    const QPoint pt = e->position().toPoint();
    ptMouse_ = pt;
    d.SetMouseCell(PosAt(pt.x()), std::clamp(RowAt(pt.y()), 0, std::max(0, view_.nLastSeq)));
    if (e->button() == Qt::RightButton) {
        RunNamePopup(e->globalPosition().toPoint());
        return;
    }
    if (e->button() != Qt::LeftButton)
        return;
    d.EndUndoStep();  // a drag whose release never arrived ends here
    pressInLetters_ = false;
    const int x = pt.x();
    if (x >= view_.nNameWidth && x <= view_.nNameWidth + kDividerGrip) {
        mouseMode_ = MouseNameWidth;
        dragNameWidth_ = view_.nNameWidth;
        viewport()->setCursor(Qt::SplitHCursor);
        viewport()->update(QRect(dragNameWidth_, 0, kDividerGrip, viewport()->height()));
    } else if (d.nMousePos() >= view_.nFirstPos) {
        pressInLetters_ = true;
        const int seq = d.bGroupMode() ? d.nCurSeq() : std::min(d.nMouseSeq(), d.nSeqCount() - 1);
        d.SetCursor(std::min(d.nMousePos(), d.Entry(seq).sLetters.size()), seq);
        UpdateCaret();
        d.MoveCursor(0, 0, ModsOf(e->modifiers()));
        RefreshStatusLine();
    } else if (x < kMarkColumnWidth && !d.bGroupMode()) {
        d.ToggleMark(d.nMouseSeq());
        InvalidateRow(d.nMouseSeq());
        mouseMode_ = MouseIdle;
    } else if (x > kMarkColumnWidth && x < view_.nNameWidth && !d.bGroupMode()) {
        mouseMode_ = MouseDragSeq;
        view_.nDragSeq = d.nMouseSeq();
        d.BeginUndoStep();  // the whole drag is undone at once
        viewport()->setCursor(Qt::ClosedHandCursor);
        InvalidateRow(view_.nDragSeq);
    }
    AfterInput();
}

void EditWindow::mouseMoveEvent(QMouseEvent* e)
{
    AlignmentDoc& d = *doc_;
    if (!d.HasRows())
        return;
    const QPoint pt = e->position().toPoint();
    d.SetMouseCell(PosAt(ptMouse_.x()), RowAt(ptMouse_.y()));
    ptMouse_ = pt;
    const Qt::MouseButtons buttons = e->buttons();
    const Qt::KeyboardModifiers mods = e->modifiers();
    const bool plain = !(mods & (Qt::ShiftModifier | Qt::ControlModifier));
    if (buttons == Qt::LeftButton && plain) {
        if (pressInLetters_ && mouseMode_ == MouseIdle)
            mouseMode_ = MouseSelect;
        if (mouseMode_ == MouseNameWidth) {
            const int w = viewport()->width();
            const int x =
                std::clamp(pt.x(), kMarkColumnWidth, std::max(kMarkColumnWidth, w - kDividerGrip));
            if (x != pt.x() && QGuiApplication::platformName() != QLatin1String("offscreen"))
                QCursor::setPos(viewport()->mapToGlobal(QPoint(x, pt.y())));
            viewport()->update(QRect(dragNameWidth_, 0, kDividerGrip, viewport()->height()));
            dragNameWidth_ = x;
            viewport()->update(QRect(dragNameWidth_, 0, kDividerGrip, viewport()->height()));
        } else if (mouseMode_ == MouseSelect) {
            if (d.nSelStartPos() != d.nSelEndPos() && Frame())
                Frame()->EnableToolButton(cmd::Cut, true);
            const int row = std::max(view_.nFirstSeq, RowAt(pt.y()));
            const int pos = std::max(0, PosAt(pt.x()));
            Mods m;
            m.mouseSelecting = true;
            // In group mode the selection spans the group; only the position follows.
            const int dy = d.bGroupMode() ? 0 : row - d.nCurSeq();
            d.MoveCursor(pos - d.nCurPos(), dy, m);
            ScrollCursorIntoView();
        }
    }
    if (mouseMode_ == MouseDragSeq) {
        // The dragged row travels to the row under the pointer by exchanges with its
        // neighbours, so the rows it passes each move up or down by one, however far the
        // pointer went since the last move.
        // Outside the rows (above the window, below the last row) nothing moves.
        const int row = pt.y() >= 0 ? RowAt(pt.y()) : -1;
        if (row >= 0 && row < d.nSeqCount())
            for (int step = row > view_.nDragSeq ? 1 : -1; view_.nDragSeq != row;
                 view_.nDragSeq += step)
                d.SwapRows(view_.nDragSeq, view_.nDragSeq + step);
    } else if (buttons == Qt::NoButton && plain) {
        const int x = pt.x();
        if (x >= kMarkColumnWidth)
            viewport()->setCursor(x >= view_.nNameWidth && x <= view_.nNameWidth + kDividerGrip
                                      ? Qt::SplitHCursor
                                      : Qt::ArrowCursor);
        else
            viewport()->setCursor(Qt::PointingHandCursor);
    }
    AfterInput();
}

void EditWindow::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    if (mouseMode_ == MouseNameWidth) {
        view_.nNameWidth = dragNameWidth_;
        nameFitWanted_ = false;  // the user's width stands
        fittedFor_ = std::max(fittedFor_, widestName_);
        mouseMode_ = MouseIdle;
        viewport()->unsetCursor();
        UpdateScrollRanges();
        LayoutView();
        viewport()->update();
    } else if (mouseMode_ == MouseDragSeq) {
        mouseMode_ = MouseIdle;
        doc_->EndUndoStep();
        viewport()->unsetCursor();
        InvalidateRow(view_.nDragSeq);
        view_.nDragSeq = -1;
    }
    mouseMode_ = MouseIdle;
    pressInLetters_ = false;
}

void EditWindow::contextMenuEvent(QContextMenuEvent* e)
{
    // The mouse opens the popup on its press; the keyboard's menu key opens it at the caret.
    if (e->reason() == QContextMenuEvent::Mouse || !doc_->HasRows())
        return;
    doc_->SetMouseCell(doc_->nMousePos(),
                       std::clamp(doc_->nCurSeq(), 0, std::max(0, view_.nLastSeq)));
    RunNamePopup(viewport()->mapToGlobal(caretRect_.bottomLeft()));
}

void EditWindow::RunNamePopup(QPoint globalPos)
{
    QMenu* menu = BuildNamePopup(this);
    int id = 0;
    // Any action of the popup or its submenu that fires is the choice.
    connect(menu, &QMenu::triggered, this, [&id](QAction* a) { id = a->data().toInt(); });
    for (QAction* a : menu->actions())
        if (a->menu())
            connect(a->menu(), &QMenu::triggered, this,
                    [&id](QAction* b) { id = b->data().toInt(); });
    QAction* chosen = menu->exec(globalPos);
    if (chosen && !id)
        id = chosen->data().toInt();
    delete menu;
    if (id)
        HandleCommand(id);
}

QMenu* EditWindow::BuildNamePopup(QWidget* parent)
{
    auto* root = new QMenu(parent);
    std::vector<QMenu*> stack{root};
    const int row = doc_->nMouseSeq();
    const int last = doc_->nSeqCount() - 1;
    for (const MenuEntry& m : MenuTable(menu::NamePopup)) {
        switch (m.kind) {
        case MenuEntry::Popup: stack.push_back(stack.back()->addMenu(MenuText(m.text))); break;
        case MenuEntry::End:
            if (stack.size() > 1)
                stack.pop_back();
            break;
        case MenuEntry::Separator: stack.back()->addSeparator(); break;
        case MenuEntry::Item: {
            QAction* a = stack.back()->addAction(MenuText(m.text));
            a->setData(m.id);
            // Undo and Move Seq as the document allows them (Move Seq not in group mode).
            if (std::find(std::begin(kPopupStateCommands), std::end(kPopupStateCommands), m.id) !=
                std::end(kPopupStateCommands))
                a->setEnabled(qv::StateOf(*doc_, m.id, false).enabled);
            if (m.id == cmd::PopupMarkSeq) {
                a->setCheckable(true);
                a->setChecked(row >= 0 && row <= last && doc_->Entry(row).bMarked);
            }
            break;
        }
        }
    }
    // A submenu none of whose items can be chosen is grayed as a whole.
    for (QAction* a : root->actions())
        if (QMenu* sub = a->menu()) {
            bool any = false;
            for (QAction* item : sub->actions())
                any = any || item->isEnabled();
            a->setEnabled(any);
        }
    return root;
}

// ------------------------------------------------------------------ focus, close, drop

void EditWindow::focusInEvent(QFocusEvent* e)
{
    QAbstractScrollArea::focusInEvent(e);
    if (doc_->HasRows()) {
        RefreshStatusLine();
        CreateEditCaret();
    }
    RememberFocus(this);
}

void EditWindow::focusOutEvent(QFocusEvent* e)
{
    QAbstractScrollArea::focusOutEvent(e);
    if (doc_->HasRows())
        DestroyCaret();
}

void EditWindow::dragEnterEvent(QDragEnterEvent* e)
{
    const QMimeData* mime = e->mimeData();
    if (mime && mime->hasUrls()) {
        for (const QUrl& url : mime->urls()) {
            if (url.isLocalFile()) {
                e->acceptProposedAction();
                return;
            }
        }
    }
    e->ignore();
}

void EditWindow::dragMoveEvent(QDragMoveEvent* e)
{
    e->acceptProposedAction();
}

void EditWindow::dropEvent(QDropEvent* e)
{
    const QMimeData* mime = e->mimeData();
    if (!mime || !mime->hasUrls())
        return;
    const EditorDropHook& hook = EditorCommands::DropHandler();
    for (const QUrl& url : mime->urls()) {
        if (url.isLocalFile() && hook)
            hook(*this, url.toLocalFile());
    }
    e->acceptProposedAction();
    // Dropped rows are added as Add adds them, with the same follow-up.
    ApplyEffects(EditorCommands::Find(cmd::Add)->effects, true);
    RefreshStatusLine();
}

// ------------------------------------------------------------------ commands

void EditWindow::ApplyEffects(unsigned effects, bool hadRows)
{
    AlignmentDoc& d = *doc_;
    if ((effects & NewCaret) && d.HasRows())
        CreateEditCaret();
    if (effects & MoveCaret)
        UpdateCaret();
    if (effects & EvenEndGaps)
        d.TrimCommonEndGaps();
    if (effects & ClampSelection)
        d.ClampSelection();
    if (effects & (CursorRowName | MouseRowName)) {
        widestName_ = -1;
        InvalidateRow(effects & CursorRowName ? d.nCurSeq() : d.nMouseSeq());
    }
    if ((effects & FirstRowsLayout) && !hadRows && d.HasRows()) {
        UpdateScrollRanges();
        LayoutView();
    }
    if (effects & Repaint)
        RepaintAll();
    if (effects & CursorIntoView)
        ScrollCursorIntoView();
    if (effects & SelectionIntoView)
        ScrollSelectionIntoView();
}

bool EditWindow::HandleCommand(int id)
{
    statusNote_.clear();
    AlignmentDoc& d = *doc_;
    const EditorCommand* row = EditorCommands::Find(id);
    const bool known = row && !row->byFrame;
    const bool hadRows = d.HasRows();
    statusNote_.clear();
    // Known commands still count as handled without rows; they just have nothing to work on.
    if (!hadRows && !(known && row->withoutRows))
        return known;
    if (known) {
        if (row->effects & PadRowsFirst)
            d.PadToMaxLength();
        if (row->handler)
            row->handler(*this);
        ApplyEffects(row->effects, hadRows);
    }
    AfterInput();
    if (d.HasRows())
        RefreshStatusLine();
    return known;
}

}  // namespace qv
