// The source view "Quiravo2SedViewWin": the file an alignment came from, read-only, in an MDI
// child of its own, reading only the lines it shows; keys, compressed scroll ranges, its own
// screen and print fonts and printing.
#pragma once

#include "canvas.h"
#include "command_ids.h"
#include "frame_services.h"
#include "source_file.h"

#include <QAbstractScrollArea>
#include <QString>

#include <span>

class QMdiArea;
class QMdiSubWindow;

namespace qv {

// Scroll bars hold at most this many positions; longer ranges are scaled.
inline constexpr int kMaxScrollRange = 32000;

class SourceView;

// A row of the source view's command table: every command it carries out, always enabled;
// the rest of its menu is the frame's.
struct SourceViewCommand {
    int id;
    void (SourceView::*run)();
};

class SourceView : public QAbstractScrollArea, public MdiChild {
    Q_OBJECT
public:
    // The view of an opened file (the file stays open as long as the view).
    SourceView(std::unique_ptr<SourceFile> file, const QString& path, const QString& settingsPath,
               QWidget* parent = nullptr);

    const QString& FilePath() const { return path_; }
    const SourceFile& File() const { return *file_; }

    int nCharWidth() const { return charWidth_; }
    int nLineHeight() const { return lineHeight_; }
    std::int64_t nFirstLine() const { return firstLine_; }
    std::int64_t nFirstCol() const { return firstCol_; }
    double dVScale() const { return vScale_; }
    double dHScale() const { return hScale_; }
    int nVMax() const { return vMax_; }
    int nHMax() const { return hMax_; }
    int VisibleLines() const;
    int VisibleColumns() const;
    const FontDesc& ScreenFont() const { return font_; }
    const FontDesc& PrintFont() const { return printFont_; }
    void SetScreenFont(const FontDesc& font);  // measures, writes the setting, lays out
    void SetPrintFont(const FontDesc& font);   // writes the setting
    // The lines drawn by the last paint (for checks of what the window shows).
    const std::vector<std::string>& LastPaintedLines() const { return painted_; }

    // Moves the view by whole columns and lines (as the keys do).
    void MoveBy(std::int64_t dCol, std::int64_t dLine);
    // Scroll ranges and visible part for the current size (run before every paint).
    void Layout();
    // Prints the file; 1 when done or cancelled.
    int PrintSource();

    // MdiChild
    int MenuId() const override { return menu::SourceView; }
    ToolbarSet ToolbarButtons() const override { return ToolbarSet::SourceView; }
    bool HandleCommand(int command) override;
    void Activated(bool active) override;
    // The command table, and the row of a command (null when the view does not know it).
    static std::span<const SourceViewCommand> CommandTable();
    static const SourceViewCommand* FindCommand(int command);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    void Measure();
    void SyncBars();
    void UpdateStatus();
    void ChooseFont(bool print);
    // Handlers of the command table.
    void CloseView();
    void RunPrint();
    void RunFont();
    void RunPrintFont();
    void RunHelpContents();

    std::unique_ptr<SourceFile> file_;
    QString path_, settingsPath_;
    FontDesc font_, printFont_;
    int charWidth_ = 8, lineHeight_ = 16;
    double hScale_ = 1.0, vScale_ = 1.0;
    int hMax_ = 0, vMax_ = 0;
    std::int64_t firstLine_ = 0, firstCol_ = 0;
    bool syncing_ = false;
    std::vector<std::string> painted_;
};

// Opens the source view of a file in area (null: the frame's area), or activates the one
// already showing it. Null after message 7042 when the file cannot be read.
QMdiSubWindow* OpenSourceView(const QString& fileName, QMdiArea* area = nullptr);
// The source view inside a sub-window, or null.
SourceView* SourceViewOf(QMdiSubWindow* sub);

}  // namespace qv
