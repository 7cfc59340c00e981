// The editor window: creation, layout, scrolling, caret, painting and the observer side of
// the document. Keys, mouse and commands are in edit_window_input.cpp.
#include "edit_window.h"

#include "annotation_painter.h"
#include "annotation_settings.h"
#include "annotation_view.h"
#include "cell_colours.h"
#include "colour_tables.h"
#include "command_ids.h"
#include "display_settings.h"
#include "edit_settings.h"
#include "editor_commands.h"
#include "menu_state.h"
#include "message_ids.h"
#include "painter.h"
#include "qt_canvas.h"
#include "row_lines.h"
#include "scroll_bar_look.h"
#include "status_line.h"
#include "string_table.h"
#include "view_theme.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>

#include <algorithm>
#include <filesystem>

namespace qv {
namespace {
// Shows an alignment document in a scrolling viewport and keeps the picture, caret, scroll bars
// and toolbar in step with it. view_ is the state they share: LayoutView derives the visible cells
// from the bar values, PaintWindow draws from them, and caret and repaint rectangles are computed
// from them. As the document's observer, the window turns changes into invalid rectangles and
// discards the affected part of the consensus cache. Whatever alters the cell size or the name
// column must be followed by new scroll ranges and a new layout; paintEvent does this itself when
// it adjusts the column.
QPointer<EditWindow> g_lastFocused;
// One switch for all editor windows; each window created with a settings path loads it again.
bool g_shortcutSwitch = false;

// The caption of a question about the document: its file's name without the folder, or the
// plain warning caption for a document without a name.
QString DocumentCaption(const std::string& fileName)
{
    const std::string base = std::filesystem::path(fileName).filename().string();
    const TextString text =
        base.empty() ? LoadText(MsgWarningCaption) : LoadText(MsgDataChangedCaption, base.c_str());
    return QString::fromStdString(text.str());
}
}  // namespace

EditWindow* EditWindow::LastFocused()
{
    return g_lastFocused.data();
}
void EditWindow::RememberFocus(EditWindow* window)
{
    g_lastFocused = window;
}
bool EditWindow::ShortcutSwitch()
{
    return g_shortcutSwitch;
}
void EditWindow::SetShortcutSwitch(bool on)
{
    g_shortcutSwitch = on;
}

EditWindow::EditWindow(std::unique_ptr<AlignmentDoc> doc, QWidget* parent)
    : QAbstractScrollArea(parent), doc_(std::move(doc))
{
    if (!doc_)
        doc_ = std::make_unique<AlignmentDoc>();
    setObjectName(QStringLiteral("QuiravoEditWin"));
    setWindowTitle(QString::fromStdString(doc_->sFileName()));
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    UseCachedScrollBars(*this);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    const int flash = QApplication::cursorFlashTime();
    caretTimer_.setInterval(flash > 0 ? flash / 2 : 500);
    connect(&caretTimer_, &QTimer::timeout, this, [this] {
        caretBlinkOn_ = !caretBlinkOn_;
        if (CaretShown())
            viewport()->update(CaretArea());
    });
    InitOnCreate();
}

EditWindow::~EditWindow()
{
    doc_->SetObserver(nullptr);
    if (g_lastFocused == this)
        g_lastFocused = nullptr;
}

void EditWindow::InitOnCreate()
{
    const FrameServices* frame = Frame();
    const std::string settings = frame ? frame->SettingsPath().toStdString() : std::string();
    if (!settings.empty()) {
        LoadFonts(settings, screenFont_, printFont_);
        // A document the open path built has its switches; one built from lists gets them here.
        if (!doc_->HasSettings())
            ApplyDisplaySettings(*doc_, settings);
        g_shortcutSwitch = ReadEditSwitch(settings, "ExtModShortCut");
        view_.annotations = ReadAnnotationChoice(settings);
        recovery_ = std::make_unique<RecoveryKeeper>(*doc_, RecoveryKeeper::EnabledBy(settings));
    }
    view_.sys = ViewColours(palette(), settings);
    view_.outlineSelection = !settings.empty() && ReadEditSwitch(settings, "SelectionOutline");
    view_.consensus = &consensus_;
    ApplyFontMetrics();
    view_.nNameWidth = (doc_->nMaxNameLen() + 1) * view_.nCharWidth + 10;
    doc_->SetCursor(0, 0);
    doc_->ClearSelection();
    doc_->SetInsertEnable(0);
    doc_->SetDeleteEnable(0);
    doc_->SetObserver(this);
    if (Frame()) {
        Frame()->EnableToolButton(cmd::GroupOper, false);
        Frame()->EnableToolButton(cmd::Cut, false);
    }
}

void EditWindow::ApplyFontMetrics()
{
    const CellMetrics m = MeasureFont(screenFont_);
    ApplyZoomLevel(m.charWidth, m.lineHeight);
}

void EditWindow::SetScreenFont(const FontDesc& font)
{
    screenFont_ = font;
    ApplyFontMetrics();
    // The names are measured in the new cell width; lay the view out again at once, so the
    // scroll bars fit the new row height before anything else happens.
    nameFitWanted_ = true;
    fittedFor_ = -1;
    UpdateScrollRanges();
    LayoutView();
    CreateEditCaret();
    RepaintAll();
}

int EditWindow::MenuId() const
{
    return menu::Editor;
}

QPoint EditWindow::CellOrigin(int pos, int row) const
{
    return QPoint(view_.LetterX() + (pos - view_.nFirstPos) * view_.nCharWidth,
                  RowTop(*doc_, view_, view_.nFirstSeq, row));
}

// ------------------------------------------------------------------ layout and scrolling

void EditWindow::EnsureNameWidth()
{
    if (nameWidthSet_ || viewport()->width() <= 0)
        return;
    nameWidthSet_ = true;
    view_.nNameWidth = std::min(view_.nNameWidth, width() / 2);
}

void EditWindow::UpdateScrollRanges()
{
    if (layingOut_)
        return;
    layingOut_ = true;
    const int w = viewport()->width();
    const int h = viewport()->height() - AnnotationAreaHeight(*doc_, view_);
    const int cols = std::max(0, (w - view_.nNameWidth - kLetterIndent) / view_.nCharWidth);
    const int rows = std::max(1, h / view_.nLineHeight - 1);
    const int n = doc_->nSeqCount();
    const int hmax = doc_->HasRows() ? std::max(0, doc_->nMaxLength() - cols) : 0;
    const int vmax = doc_->HasRows() ? FirstRowShowingEnd(*doc_, view_, h) : 0;
    // Setting a page step repaints the bar even when the step stays, and this runs with every
    // paint: only what changed is set.
    const auto set = [](QScrollBar* bar, int max, int page) {
        if (bar->minimum() != 0 || bar->maximum() != max)
            bar->setRange(0, max);
        if (bar->pageStep() != page)
            bar->setPageStep(page);
    };
    set(horizontalScrollBar(), hmax, std::max(1, cols - 1));
    set(verticalScrollBar(), vmax, std::max(1, rows - 1));
    layingOut_ = false;
}

void EditWindow::LayoutView()
{
    view_.clientWidth = viewport()->width();
    view_.clientHeight = viewport()->height();
    if (!doc_->HasRows())
        return;
    const int w = view_.clientWidth;
    const int h = view_.clientHeight - AnnotationAreaHeight(*doc_, view_);
    const int cw = view_.nCharWidth, lh = view_.nLineHeight;
    const int n = doc_->nSeqCount(), maxLen = doc_->nMaxLength();
    const int was[4] = {view_.nFirstPos, view_.nLastPos, view_.nFirstSeq, view_.nLastSeq};
    view_.nPrevFirstPos = view_.nFirstPos;
    view_.nPrevFirstSeq = view_.nFirstSeq;
    int first = horizontalScrollBar()->value();
    first = std::min(first, maxLen - (w - view_.nNameWidth - kDividerGrip) / cw + 2);
    view_.nFirstPos = std::max(0, first);
    view_.nLastPos = w > view_.nNameWidth + kDividerSecondLine
                         ? (w - view_.nNameWidth - kLetterIndent) / cw + view_.nFirstPos
                         : view_.nFirstPos;
    view_.nLastPos = std::min(view_.nLastPos, maxLen);
    int firstSeq = verticalScrollBar()->value();
    firstSeq = std::min(firstSeq, RowLinesShown(view_) ? FirstRowShowingEnd(*doc_, view_, h)
                                                       : n - (h + 10) / lh + 2);
    view_.nFirstSeq = std::max(0, firstSeq);
    view_.nLastSeq = std::min(LastRowWithin(*doc_, view_, view_.nFirstSeq, h), n - 1);
    UpdateCaret();
    if (was[0] != view_.nFirstPos || was[1] != view_.nLastPos || was[2] != view_.nFirstSeq ||
        was[3] != view_.nLastSeq)
        emit ViewChanged();
}

void EditWindow::scrollContentsBy(int, int)
{
    LayoutView();
    if (!ShiftLetters(view_.nFirstPos - view_.nPrevFirstPos, view_.nFirstSeq - view_.nPrevFirstSeq))
        viewport()->update();
}

bool EditWindow::ShiftLetters(int columns, int rows)
{
    // A sideways scroll by a few columns moves the letters' pixels below the ruler and paints
    // only the columns that come into view (Qt adds the strip uncovered), the ruler and the
    // caret; a cell depends on its column alone, so the result is the full paint's.
    const int cw = view_.nCharWidth, lh = view_.nLineHeight;
    const int left = view_.LetterX(), width = viewport()->width() - left;
    if (rows != 0 || columns == 0 || cw <= 0 || width <= 0 || std::abs(columns) * cw * 2 > width ||
        !doc_->HasRows())
        return false;
    const QRect caretBefore = CaretArea();
    viewport()->scroll(-columns * cw, 0, QRect(left, lh, width, viewport()->height() - lh));
    RepaintRuler();
    viewport()->update(caretBefore.translated(-columns * cw, 0));
    viewport()->update(caretBefore);
    viewport()->update(CaretArea());
    return true;
}

void EditWindow::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    EnsureNameWidth();
    UpdateScrollRanges();
    LayoutView();
}

void EditWindow::ScrollBy(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    const int n = doc_->nSeqCount();
    const int rowLen = doc_->HasRows() ? doc_->Entry(doc_->nCurSeq()).sLetters.size() : 0;
    const int newSeq = std::clamp(view_.nFirstSeq + dy, 0,
                                  std::max(0, n - (view_.nLastSeq - view_.nFirstSeq) - 1));
    const int newPos = std::clamp(view_.nFirstPos + dx, 0,
                                  std::max(0, rowLen - (view_.nLastPos - view_.nFirstPos)));
    verticalScrollBar()->setValue(newSeq);
    horizontalScrollBar()->setValue(newPos);
    LayoutView();
}

bool EditWindow::CursorVisible() const
{
    return doc_->nCurPos() >= view_.nFirstPos && doc_->nCurPos() <= view_.nLastPos &&
           doc_->nCurSeq() >= view_.nFirstSeq && doc_->nCurSeq() <= view_.nLastSeq;
}

void EditWindow::ScrollCursorIntoView()
{
    if (!doc_->HasRows() || CursorVisible())
        return;
    ScrollToCentre(doc_->nCurPos(), doc_->nCurSeq());
}

void EditWindow::ScrollToCentre(int pos, int row)
{
    const int targetPos = int(pos - double(view_.nLastPos - view_.nFirstPos) / 2.0);
    int targetSeq = int(row - double(view_.nLastSeq - view_.nFirstSeq) / 2.0);
    if (doc_->bGroupMode())
        targetSeq = view_.nFirstSeq;
    ScrollBy(targetPos - view_.nFirstPos, targetSeq - view_.nFirstSeq);
    RepaintRuler();
}

void EditWindow::ScrollSelectionIntoView()
{
    if (!doc_->HasSelection())
        return;
    const Block b = doc_->SelectedBlock();
    if (b.p0 >= view_.nFirstPos && b.p0 <= view_.nLastPos && b.r0 >= view_.nFirstSeq &&
        b.r0 <= view_.nLastSeq)
        return;
    ScrollToCentre(b.p0, b.r0);
}

void EditWindow::CursorMoved(int dx, int dy)
{
    const int n = doc_->nSeqCount();
    const int cs = doc_->nCurSeq(), cp = doc_->nCurPos();
    const int len = doc_->HasRows() ? doc_->Entry(cs).sLetters.size() : 0;
    if ((cs >= view_.nLastSeq && view_.nLastSeq != n - 1) ||
        (cs <= view_.nFirstSeq && view_.nFirstSeq != 0) ||
        (cp >= view_.nLastPos && view_.nLastPos < len) ||
        (cp <= view_.nFirstPos && view_.nFirstPos != 0))
        ScrollBy(dx, dy);
}

// ------------------------------------------------------------------ caret

QRect EditWindow::CaretArea() const
{
    return caretRect_.adjusted(-1, 0, 1, 0);
}

void EditWindow::CreateEditCaret()
{
    caretExists_ = doc_->HasRows();
    caretHidden_ = true;
    if (!caretRect_.isNull())
        viewport()->update(CaretArea());
    UpdateCaret();
}

void EditWindow::DestroyCaret()
{
    if (caretExists_)
        viewport()->update(CaretArea());
    caretExists_ = false;
    caretTimer_.stop();
}

void EditWindow::UpdateCaret()
{
    if (!doc_->HasRows())
        return;
    if (doc_->bGroupMode())
        doc_->SetCursor(doc_->nCurPos(), 0);
    const bool wasHidden = caretHidden_;
    caretHidden_ = !CursorVisible();
    // The caret spans the cursor's row (the group in group mode), its lines under it aside.
    const int spanned = doc_->bGroupMode() ? std::max(1, doc_->nGroupCount()) : 1;
    const QPoint at = CellOrigin(doc_->nCurPos(), doc_->nCurSeq());
    const int height = RowTop(*doc_, view_, view_.nFirstSeq, doc_->nCurSeq() + spanned - 1) +
                       view_.nLineHeight - at.y();
    // Rows of a few pixels still get a caret tall enough to be seen.
    const int tall = std::max(height, 7);
    const QRect next(at.x(), at.y() - (tall - height) / 2, 2, tall);
    // Only a moved or newly shown caret asks for painting; this also runs inside paints.
    if (next != caretRect_) {
        viewport()->update(CaretArea());
        caretRect_ = next;
        viewport()->update(CaretArea());
        caretBlinkOn_ = true;  // solid while it moves
        if (caretTimer_.isActive())
            caretTimer_.start();
    } else if (wasHidden != caretHidden_) {
        viewport()->update(CaretArea());
    }
    if (caretExists_ && hasFocus() && !caretTimer_.isActive())
        caretTimer_.start();
}

// ------------------------------------------------------------------ painting

void EditWindow::paintEvent(QPaintEvent* e)
{
    QPainter p(viewport());
    const QRect r = e->rect();
    p.fillRect(r, QColor(view_.sys.window.r, view_.sys.window.g, view_.sys.window.b));
    view_.rcPaint = {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    view_.clientWidth = viewport()->width();
    view_.clientHeight = viewport()->height();
    view_.nMouseMode = mouseMode_;
    NoteColourChange();
    bool fullRepaint = false;
    if (doc_->HasRows()) {
        if (widestName_ < 0) {
            const int widest = WidestName(*doc_);
            if (widest > fittedFor_)
                nameFitWanted_ = true;  // a longer name came
            widestName_ = widest;
        }
        // A name column too narrow for its names widens once, up to half the window, so
        // that names such as "No Name" are not cut while there is room for them.
        const int need = widestName_ * view_.nCharWidth + 11;
        if (nameFitWanted_ && view_.nNameWidth < need && view_.clientWidth > 0) {
            const int grown = std::min(need, view_.clientWidth / 2);
            if (grown > view_.nNameWidth) {
                view_.nNameWidth = grown;
                fullRepaint = true;
            }
        }
        if (view_.nNameWidth >= need) {
            nameFitWanted_ = false;
            fittedFor_ = widestName_;
        }
        const int fitted = FittedNameWidth(*doc_, view_, widestName_);
        if (fitted != view_.nNameWidth && fitted > 0) {
            view_.nNameWidth = fitted;
            fullRepaint = true;
        }
        LayoutView();
        UpdateScrollRanges();
    }
    QtCanvas canvas(p);
    PaintAreas(e->region(), p, canvas);
    if (mouseMode_ == MouseNameWidth) {
        PaintView feedback = view_;
        feedback.nNameWidth = dragNameWidth_;
        DrawDividerFeedback(feedback, canvas);
    }
    if (CaretShown() && hasFocus() && caretBlinkOn_ && r.intersects(CaretArea())) {
        // A black bar edged in white stands out on every cell colour, dark or light; an
        // inverted bar would vanish on mid grey.
        p.fillRect(CaretArea(), Qt::white);
        p.fillRect(caretRect_, Qt::black);
    }
    p.end();
    if (fullRepaint)
        viewport()->update();
}

void EditWindow::PaintAreas(const QRegion& region, QPainter& p, QtCanvas& canvas)
{
    // A scroll by one column asks for the new column at the right and the ruler at the top;
    // their bounding rectangle would be the whole view. A few rectangles are painted one by
    // one, each clipped to itself, so only the cells they meet are drawn.
    if (region.rectCount() < 2 || region.rectCount() > kPaintPieces) {
        PaintWindow(*doc_, view_, canvas, PaintMode::Screen);
        return;
    }
    for (const QRect& piece : region) {
        // The paint event's own region stays the system clip; this one narrows it.
        p.setClipRect(piece);
        view_.rcPaint = {piece.left(), piece.top(), piece.right() + 1, piece.bottom() + 1};
        PaintWindow(*doc_, view_, canvas, PaintMode::Screen);
    }
    p.setClipping(false);
    const QRect all = region.boundingRect();
    view_.rcPaint = {all.left(), all.top(), all.right() + 1, all.bottom() + 1};
}

QRect EditWindow::LineRect(int row) const
{
    return QRect(0, RowTop(*doc_, view_, view_.nFirstSeq, row), viewport()->width(),
                 RowLineCount(*doc_, view_, row) * view_.nLineHeight);
}

void EditWindow::InvalidateRow(int row)
{
    emit RowsChanged(ColoursFollowColumns(*doc_) ? 0 : row, ColoursFollowColumns(*doc_) ? -1 : row);
    consensus_.Invalidate();
    if (doc_->bShowConsensus())
        RepaintRuler();
    // With the differences view every row shows its letters against row 0.
    if ((row == 0 && doc_->bViewDiff()) || ColoursFollowColumns(*doc_)) {
        viewport()->update();
        return;
    }
    if (row < view_.nFirstSeq || row > view_.nLastSeq + 1)
        return;
    viewport()->update(LineRect(row));
}

void EditWindow::InvalidateRowTail(int pos, int row)
{
    emit RowsChanged(ColoursFollowColumns(*doc_) ? 0 : row, ColoursFollowColumns(*doc_) ? -1 : row);
    consensus_.InvalidateFrom(pos);
    const int x = std::max(0, (pos - view_.nFirstPos) * view_.nCharWidth + view_.LetterX());
    // The consensus marks of the changed columns move with the letters.
    if (doc_->bShowConsensus())
        viewport()->update(QRect(x, 0, viewport()->width() - x, view_.nLineHeight));
    // The dots of the differences view depend on row 0's letters in every row.
    if ((row == 0 && doc_->bViewDiff()) || ColoursFollowColumns(*doc_)) {
        viewport()->update(QRect(x, 0, viewport()->width() - x, viewport()->height()));
        return;
    }
    if (row < view_.nFirstSeq || row > view_.nLastSeq + 1)
        return;
    QRect line = LineRect(row);
    line.setLeft(x);
    viewport()->update(line);
}

void EditWindow::InvalidateAll()
{
    emit RowsChanged(0, -1);
    consensus_.Invalidate();
    widestName_ = -1;
    UpdateScrollRanges();
    LayoutView();
    viewport()->update();
}

void EditWindow::RepaintAll()
{
    InvalidateAll();
}

void EditWindow::RepaintRuler()
{
    viewport()->update(QRect(0, 0, viewport()->width(), view_.nLineHeight));
}

QRect EditWindow::SelectionBand() const
{
    const AlignmentDoc& d = *doc_;
    int r0 = d.nCurSeq(), r1 = d.nCurSeq();
    if (d.nSelStartPos() != -1) {
        r0 = std::min({r0, d.nSelStartSeq(), d.nSelEndSeq()});
        r1 = std::max({r1, d.nSelStartSeq(), d.nSelEndSeq()});
    }
    r0 = std::max(r0, view_.nFirstSeq);
    r1 = std::min(r1, view_.nLastSeq + 1);
    if (r1 < r0)
        return {};
    return LineRect(r0).united(LineRect(r1));
}

void EditWindow::SelectionChanged()
{
    const QRect band = SelectionBand();
    viewport()->update(lastSelBand_.united(band));
    lastSelBand_ = band;
}

void EditWindow::MaxLengthChanged()
{
    UpdateScrollRanges();
    LayoutView();
    RefreshStatusLine();
}

// ------------------------------------------------------------------ frame services

void EditWindow::UpdateStatusLine()
{
    RefreshStatusLine();
}

void EditWindow::RefreshStatusLine()
{
    qv::UpdateStatusLine(*doc_, Frame(), ZoomText());
    if (!statusNote_.isEmpty())
        ShowStatusNote(Frame(), statusNote_);
    // The title's modified marker and the recovery copy follow every change and every save.
    const bool modified = doc_->IsModified();
    if (auto* sub = parentWidget(); sub && sub->inherits("QMdiSubWindow")) {
        // The title names the document's file, also after Save As gave it a new one.
        const QString name = QString::fromStdString(doc_->sFileName());
        if (windowTitle() != name) {
            setWindowTitle(name);
            sub->setWindowTitle(name + QStringLiteral("[*]"));
        }
        // Qt repaints the frame's title for every call, changed or not.
        if (sub->isWindowModified() != modified)
            sub->setWindowModified(modified);
    }
    if (recovery_)
        recovery_->Changed(modified);
}

void EditWindow::SetButton(int commandId, ButtonState state)
{
    FrameServices* f = Frame();
    if (!f)
        return;
    f->EnableToolButton(commandId, state != ButtonState::Disabled);
    if (state == ButtonState::Checked)
        f->CheckToolButton(commandId, true);
    else if (commandId == cmd::GroupOper)
        f->CheckToolButton(commandId, false);
}

void EditWindow::ShowMessage(int messageId)
{
    if (RefusalExplained(messageId))
        return;
    if (Frame())
        Frame()->ShowWarning(this, messageId, messageId, DlgOk);
}

void EditWindow::SetWaitCursor(bool on)
{
    if (!Frame())
        return;
    if (on)
        Frame()->SetWaitCursor();
    else
        Frame()->SetArrowCursor();
}

void EditWindow::ShowStatusText(int textId)
{
    if (!Frame())
        return;
    if (textId == 0)
        Frame()->SetStatusSimpleText(QString());
    else
        Frame()->ShowStatusString(textId);
    // A text still wanted once the command is over stays as the status line's note.
    statusNote_ = textId == 0 ? QString() : QString::fromUtf8(LoadText(textId).c_str());
}

void EditWindow::CopySelectionToClipboard()
{
    EditorCommands::Run(cmd::Copy, *this);
}

void EditWindow::UpdateGroupButton()
{
    if (Frame())
        Frame()->EnableToolButton(cmd::GroupOper, doc_->MarkedCount() > 0);
}

void EditWindow::UpdateHistoryButtons()
{
    FrameServices* f = Frame();
    if (!f)
        return;
    for (int id : {int(cmd::Undo), int(cmd::Redo)})
        f->EnableToolButton(id, qv::StateOf(*doc_, id).enabled);
}

void EditWindow::Activated(bool active)
{
    if (!active)
        return;
    FrameServices* f = Frame();
    if (f) {
        f->EnableToolButton(cmd::Cut, doc_->HasSelection());
        f->EnableToolButton(cmd::ViewDiff, true);
        f->CheckToolButton(cmd::ViewDiff, doc_->bViewDiff() != 0);
        f->EnableToolButton(cmd::GroupOper, true);
        f->CheckToolButton(cmd::GroupOper, doc_->bGroupMode());
    }
    UpdateGroupButton();
    UpdateHistoryButtons();
}

CommandState EditWindow::StateOf(int command) const
{
    CommandState s;
    const EditorCommand* row = EditorCommands::Find(command);
    if (!row || row->enable != CommandEnable::Document) {
        // Commands that need rows are offered only when there are rows.
        s.enabled = (row && row->enable == CommandEnable::Always) || doc_->HasRows();
        if (command == cmd::ViewDiff)
            s.checked = doc_->bViewDiff() != 0;
        if (const int k = AnnotationSwitchOfCommand(command); k >= 0)
            s.checked = SwitchOf(view_.annotations, k);
        return s;
    }
    // Only Paste depends on the clipboard. Asking it is a round trip to the program that owns
    // the X selection, which may answer late; a menu of many items must not wait for it, nor
    // leave the window unpainted meanwhile.
    bool clipboardText = false;
    if (command == cmd::Paste) {
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        clipboardText = mime && mime->hasText();
    }
    const MenuState m = qv::StateOf(*doc_, command, clipboardText);
    s.enabled = m.enabled;
    s.checked = m.checked;
    return s;
}

bool EditWindow::CloseQuery()
{
    if (!doc_->IsModified() || !Frame())
        return true;
    // The seed's question under a caption that names the document, so that closing many
    // windows at once never leaves the user guessing which one is asked about.
    const QString caption = DocumentCaption(doc_->sFileName());
    const int answer = Frame()->ShowWarningCaptioned(this, caption, MsgDataChanged, MsgDataChanged,
                                                     DlgYesNoCancel);
    if (answer == IdYes) {
        // Yes: the window goes only when the changes are in a file; a cancelled or failed
        // save keeps it open with its changes.
        EditorCommands::Run(cmd::SaveAs, *this);
        return !doc_->IsModified();
    }
    return answer == IdNo;  // No closes, Cancel keeps the window
}

void EditWindow::closeEvent(QCloseEvent* e)
{
    if (CloseQuery())
        e->accept();
    else
        e->ignore();
}

}  // namespace qv
