// The editor window "QuiravoEditWin": shows one alignment document, forwards keys, mouse and
// commands to it, keeps the visible cell range, the scroll bars and the caret, and tells the
// frame about menu, toolbar and status line.
#pragma once

#include "alignment_doc.h"
#include "consensus.h"
#include "doc_observer.h"
#include "frame_services.h"
#include "paint_view.h"
#include "recovery_keeper.h"
#include "zoom_levels.h"

#include <QAbstractScrollArea>
#include <QPoint>
#include <QRect>
#include <QTimer>

#include <memory>
#include <vector>

class QMenu;
class QPainter;
class QRegion;

namespace qv {

class QtCanvas;

// The document's modifier switches for Qt's modifier keys.
Mods ModsOf(Qt::KeyboardModifiers modifiers);

class EditWindow : public QAbstractScrollArea, public MdiChild, public DocObserver {
    Q_OBJECT
public:
    explicit EditWindow(std::unique_ptr<AlignmentDoc> doc, QWidget* parent = nullptr);
    ~EditWindow() override;

    AlignmentDoc& Doc() { return *doc_; }
    const AlignmentDoc& Doc() const { return *doc_; }
    const PaintView& View() const { return view_; }

    // The editor window that last received the keyboard focus (null when none is left).
    static EditWindow* LastFocused();

    // Layout and geometry.
    int NameWidth() const { return view_.nNameWidth; }
    int CharWidth() const { return view_.nCharWidth; }
    int LineHeight() const { return view_.nLineHeight; }
    int MouseMode() const { return mouseMode_; }
    // The caret's rectangle in viewport coordinates, and whether it is shown at all.
    QRect CaretRect() const { return caretRect_; }
    // The caret with its one-pixel light edge on either side: what it covers when drawn.
    QRect CaretArea() const;
    bool CaretShown() const { return caretExists_ && !caretHidden_; }
    // Top-left corner of the cell of (position, row) in viewport coordinates.
    QPoint CellOrigin(int pos, int row) const;

    // Fonts as the settings gave them; SetScreenFont measures the new font and rebuilds the
    // caret (the font dialog calls it).
    const FontDesc& ScreenFont() const { return screenFont_; }
    const FontDesc& PrintFont() const { return printFont_; }
    void SetScreenFont(const FontDesc& font);
    void SetPrintFont(const FontDesc& font) { printFont_ = font; }
    // The program-wide switch that offers keys to the additional functions first.
    static bool ShortcutSwitch();
    static void SetShortcutSwitch(bool on);

    // Operations the other editor parts use.
    void MoveCursor(int dx, int dy);
    void ScrollBy(int dx, int dy);
    void ScrollCursorIntoView() override;
    // Scrolls the selection's first cell into view when it is not in view.
    void ScrollSelectionIntoView();
    void LayoutView();
    // The annotation rows shown under the alignment (View menu).
    void SetAnnotationChoice(const AnnotationChoice& choice);
    // Where the annotation rows begin in the viewport.
    int AnnotationAreaTop() const;
    void RefreshStatusLine();
    // A note the status line shows instead of its parts whenever it is brought up to date,
    // from the command that left it until the next command, key press or click (a summary of
    // what a command did, why it did nothing).
    void NoteStatusText(const QString& text) { statusNote_ = text; }
    void RepaintAll();
    // Takes the light or dark colours again from the window's palette and the settings' Theme,
    // and repaints when they changed (a palette or desktop theme change).
    void FollowPalette();
    // The keeper of this document's recovery copy (null without a frame's settings).
    RecoveryKeeper* Recovery() { return recovery_.get(); }

    // Zoom: level 0 is the font's cell, the last one pixel per residue and per row. SetZoom
    // keeps the cell at anchor (viewport coordinates; the caret's cell when null) where it
    // was on the screen, or the caret in view.
    int Zoom() const { return zoom_; }
    const std::vector<ZoomLevel>& ZoomSteps() const { return zoomLevels_; }
    void SetZoom(int level, const QPoint* anchor = nullptr);
    // The status line's text for the zoom level ("Zoom 1:4"); empty at the font's size.
    QString ZoomText() const;
    // Scrolls so that the cell of (pos, row) is in the middle of the view (the overview).
    void ScrollViewTo(int pos, int row);

    // MdiChild
    int MenuId() const override;
    ToolbarSet ToolbarButtons() const override { return ToolbarSet::Editor; }
    bool HandleCommand(int command) override;
    CommandState StateOf(int command) const override;

protected:
    // Shows the value of an annotation row's cell as its tooltip.
    bool viewportEvent(QEvent* e) override;

public:
    bool CloseQuery() override;
    void Activated(bool active) override;

    // DocObserver
    void InvalidateRow(int row) override;
    void InvalidateRowTail(int pos, int row) override;
    void InvalidateAll() override;
    void SelectionChanged() override;
    void RepaintRuler() override;
    void MaxLengthChanged() override;
    void UpdateStatusLine() override;
    void UpdateCaret() override;
    void CreateEditCaret() override;
    void DestroyCaret() override;
    void CursorMoved(int dx, int dy) override;
    void SetButton(int commandId, ButtonState state) override;
    void ShowMessage(int messageId) override;
    // A note in the status line's last part (what Save wrote, how to turn letter keys on),
    // shown until the next key, click or command.
    void SetStatusNote(const QString& note);
    QString StatusNote() const { return statusNote_; }
    void SetWaitCursor(bool on) override;
    void ShowStatusText(int textId) override;
    void CopySelectionToClipboard() override;

    // Builds the name-column popup (menu 42) with its states for row nMouseSeq.
    QMenu* BuildNamePopup(QWidget* parent);
    // Shows it at a screen point and carries out the chosen command.
    void RunNamePopup(QPoint globalPos);

signals:
    // The visible cells changed: scrolled, resized or zoomed.
    void ViewChanged();
    // Rows first..last (last -1: to the end) show other cells or names than before: edits,
    // renames, rows added, deleted or moved, colours; views of the rows (the overview, the
    // tree window) follow it.
    void RowsChanged(int first, int last);

protected:
    void paintEvent(QPaintEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    // Paints the view over region, a rectangle at a time when it has a few.
    void PaintAreas(const QRegion& region, QPainter& p, QtCanvas& canvas);
    static constexpr int kPaintPieces = 12;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    // Moves the letters' pixels sideways by columns; false when a full paint is needed.
    bool ShiftLetters(int columns, int rows);
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    // Ctrl with the wheel zooms (zoom_commands.cpp); false for a wheel without Ctrl.
    bool ZoomByWheel(QWheelEvent* e);
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool focusNextPrevChild(bool) override { return false; }  // Tab stays in the editor

private:
    static void RememberFocus(EditWindow* window);
    void InitOnCreate();
    void ApplyFontMetrics();
    // The cell, font and colour-only switch of the zoom level, from the font's cell.
    void ApplyZoomLevel(int cellWidth, int cellHeight);
    // Emits RowsChanged for every row when what the colours depend on changed since the
    // last paint (a scheme spread from Preferences repaints without telling the window).
    void NoteColourChange();
    void UpdateScrollRanges();
    bool CursorVisible() const;
    int RowAt(int y) const;
    int PosAt(int x) const;
    void UpdateGroupButton();
    // Undo and Redo buttons as the menu states decide (Redo ends with any change).
    void UpdateHistoryButtons();
    void AfterInput();
    void HandleKey(QKeyEvent* e);
    // Brings the window up to date after a command (CommandEffect bits, editor_commands.h).
    void ApplyEffects(unsigned effects, bool hadRows);
    QRect LineRect(int row) const;
    QRect SelectionBand() const;
    void EnsureNameWidth();
    void ScrollToCentre(int pos, int row);

    std::unique_ptr<AlignmentDoc> doc_;
    PaintView view_;
    FontDesc screenFont_;  // the font as the settings give it; view_.font is it zoomed
    FontDesc printFont_;
    int zoom_ = 0;
    std::string lookKey_;  // what the colours depended on at the last paint
    std::vector<ZoomLevel> zoomLevels_;
    ConsensusCache consensus_;

    int mouseMode_ = MouseIdle;
    QPoint ptMouse_;
    bool pressInLetters_ = false;
    int dragNameWidth_ = 0;
    bool nameWidthSet_ = false;
    QRect lastSelBand_;

    bool caretExists_ = false;
    bool caretHidden_ = true;
    bool caretBlinkOn_ = true;
    QRect caretRect_;
    QTimer caretTimer_;
    bool layingOut_ = false;
    int widestName_ = -1;        // longest name in characters; -1 until measured again
    bool nameFitWanted_ = true;  // widen the name column to the names when there is room
    // Habits of the settings (edit_window_habits.cpp): the status note, whether the refused
    // letter keys were explained in this window (a bit per message), Shift+wheel (-1 until
    // read), the wheel's remainder.
    bool RefusalExplained(int messageId);
    QString statusNote_;
    unsigned refusalsExplained_ = 0;
    int shiftWheelSideways_ = -1;
    int wheelRemainder_ = 0;
    int fittedFor_ = -1;  // the longest name the column was last widened for
    std::unique_ptr<RecoveryKeeper> recovery_;
};

}  // namespace qv
