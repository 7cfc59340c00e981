// The source view window: layout with compressed scroll ranges, painting of the visible
// lines, keys, fonts, commands and printing.
#include "source_view.h"

#include "edit_settings.h"
#include "edit_window_factory.h"
#include "font_choice.h"
#include "message_ids.h"
#include "print_dialogs.h"
#include "print_job.h"
#include "print_setup.h"
#include "qt_canvas.h"
#include "settings.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

// Shows a file read-only and reads from disk only the lines being painted or printed. firstLine_
// and firstCol_ hold the exact position; the scroll bars are a possibly coarser copy of it. Layout
// decides on the bars, their ranges and scales, and SyncBars sets the bars from the position,
// while scrollContentsBy goes the other way when a bar is moved. Keys go through MoveBy, which
// works on the exact position first. Fonts are kept in the settings file, and a font change must
// run Measure before Layout. Printing uses the same SourceFile but keeps its own place in it.
constexpr std::int64_t kFar = std::int64_t(1) << 40;  // further than any file reaches

// An empty settings path or an empty entry gives the default FontDesc, so the view also works
// without a frame.
FontDesc ReadViewFont(const QString& settingsPath, const char* key)
{
    if (settingsPath.isEmpty())
        return FontDesc{};
    const std::string path = settingsPath.toStdString();
    const std::string text = ReadSetting("ViewWindow", key, path.c_str()).str();
    return text.empty() ? FontDesc{} : ParseFontText(text);
}

}  // namespace

SourceView::SourceView(std::unique_ptr<SourceFile> file, const QString& path,
                       const QString& settingsPath, QWidget* parent)
    : QAbstractScrollArea(parent), file_(std::move(file)), path_(path), settingsPath_(settingsPath)
{
    setObjectName(QStringLiteral("Quiravo2SedViewWin"));
    setWindowTitle(QStringLiteral("SRC:") + path);
    // Closing destroys the view and with it the SourceFile it owns, which closes the file.
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(true);
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(pal);
    font_ = ReadViewFont(settingsPath_, "Font");
    printFont_ = ReadViewFont(settingsPath_, "PrintFont");
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Measure();
    Layout();
}

void SourceView::Measure()
{
    const CellMetrics m = MeasureFont(font_);
    // Kept at 1 or more because the visible counts and paintEvent divide by both values.
    charWidth_ = std::max(1, m.charWidth);
    lineHeight_ = std::max(1, m.lineHeight);
}

int SourceView::VisibleLines() const
{
    // Counts whole lines only, so a line cut off at the bottom edge does not count as visible and
    // the last scroll position shows the final line in full.
    return std::max(0, viewport()->height() / lineHeight_);
}
int SourceView::VisibleColumns() const
{
    return std::max(0, viewport()->width() / charWidth_);
}

void SourceView::Layout()
{
    // Which bars are needed, each taking room from the other's direction.
    const int fw = frameWidth() * 2;
    // Measured from the outer size, since the viewport's own size still reflects the bars of the
    // previous layout.
    const int w = width() - fw, h = height() - fw;
    const int sb = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const std::int64_t textW = std::int64_t(charWidth_) * file_->MaxLineLen();
    const std::int64_t textH = std::int64_t(lineHeight_) * file_->LineCount();
    bool hBar = false, vBar = false;
    // One bar can make the other necessary, so the test runs twice. With h 320, textH 310, w 400,
    // textW 500 and sb 16, the first pass finds only the horizontal bar needed; the second
    // compares 310 with 304 and adds the vertical one.
    for (int pass = 0; pass < 2; ++pass) {
        vBar = textH > h - (hBar ? sb : 0);
        hBar = textW > w - (vBar ? sb : 0);
    }
    syncing_ = true;
    setHorizontalScrollBarPolicy(hBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(vBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);

    // Ranges: beyond kMaxScrollRange positions a bar unit stands for several lines or
    // columns, chosen so that the last position shows the end of the text.
    const std::int64_t hSpan =
        hBar ? std::max<std::int64_t>(0, file_->MaxLineLen() - VisibleColumns()) : 0;
    // Taken after the policies are set, because VisibleLines reads the viewport, which the bars
    // have just resized.
    const std::int64_t vSpan =
        vBar ? std::max<std::int64_t>(0, file_->LineCount() - VisibleLines()) : 0;
    hMax_ = int(std::min<std::int64_t>(hSpan, kMaxScrollRange));
    hScale_ = hSpan > kMaxScrollRange ? double(hSpan) / kMaxScrollRange : 1.0;
    vMax_ = int(std::min<std::int64_t>(vSpan, kMaxScrollRange));
    vScale_ = vSpan > kMaxScrollRange ? double(vSpan) / kMaxScrollRange : 1.0;
    // A larger window or smaller font shortens the spans, so the old position may lie past the new
    // end. Without a bar the span is 0 and the view returns to the start.
    firstCol_ = std::clamp<std::int64_t>(firstCol_, 0, hSpan);
    firstLine_ = std::clamp<std::int64_t>(firstLine_, 0, vSpan);
    syncing_ = false;
    SyncBars();
}

void SourceView::SyncBars()
{
    syncing_ = true;
    QScrollBar* hb = horizontalScrollBar();
    QScrollBar* vb = verticalScrollBar();
    hb->setRange(0, hMax_);
    vb->setRange(0, vMax_);
    hb->setSingleStep(1);
    vb->setSingleStep(1);
    // At scale 1, paging leaves two columns or lines of the previous view in sight; the step stays
    // at least 1 in a tiny window.
    hb->setPageStep(std::max(1, VisibleColumns() - 2));
    vb->setPageStep(std::max(1, VisibleLines() - 2));
    hb->setValue(int(std::lround(std::floor(double(firstCol_) / hScale_))));
    vb->setValue(int(std::lround(std::floor(double(firstLine_) / vScale_))));
    syncing_ = false;
}

void SourceView::scrollContentsBy(int, int)
{
    if (syncing_)
        return;
    // The user moved a bar: the first line and column follow its position (fractions dropped).
    const std::int64_t hSpan = std::max<std::int64_t>(0, file_->MaxLineLen() - VisibleColumns());
    const std::int64_t vSpan = std::max<std::int64_t>(0, file_->LineCount() - VisibleLines());
    // The product is cut to a whole column or line: position 3 at scale 2.5 gives 7.
    firstCol_ =
        std::min<std::int64_t>(hSpan, std::int64_t(horizontalScrollBar()->value() * hScale_));
    firstLine_ =
        std::min<std::int64_t>(vSpan, std::int64_t(verticalScrollBar()->value() * vScale_));
    // The pixel offsets passed in are ignored, since a bar unit is not a pixel; the text is
    // painted anew from the new position.
    viewport()->update();
    UpdateStatus();
}

void SourceView::MoveBy(std::int64_t dCol, std::int64_t dLine)
{
    // Keys move by exact lines and columns even where a bar unit stands for several.
    const std::int64_t hSpan =
        horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn
            ? std::max<std::int64_t>(0, file_->MaxLineLen() - VisibleColumns())
            : 0;
    // A direction without a bar has span 0, so keys cannot move the view that way.
    const std::int64_t vSpan = verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn
                                   ? std::max<std::int64_t>(0, file_->LineCount() - VisibleLines())
                                   : 0;
    // The clamp also lets Home and End pass kFar: the sum stays well within 64 bits and is cut to
    // the start or end of the span.
    const std::int64_t col = std::clamp<std::int64_t>(firstCol_ + dCol, 0, hSpan);
    const std::int64_t line = std::clamp<std::int64_t>(firstLine_ + dLine, 0, vSpan);
    if (col != firstCol_ || line != firstLine_) {
        firstCol_ = col;
        firstLine_ = line;
        SyncBars();
        viewport()->update();
    }
    UpdateStatus();
}

void SourceView::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    Layout();
}

void SourceView::paintEvent(QPaintEvent* e)
{
    QPainter p(viewport());
    const QRect r = e->rect();
    p.fillRect(r, Qt::white);
    QtCanvas canvas(p);
    canvas.SetFont(font_, charWidth_, lineHeight_);
    canvas.SetTextColor({0, 0, 0});
    canvas.SetBkOpaque(false);
    // Holds the lines of this paint only, which may be just part of the window when a small area
    // is exposed.
    painted_.clear();
    const int c0 = std::max(0, r.left() / charWidth_);
    // Counts the columns touching the exposed area, plus one to spare. With 8-pixel cells and an
    // area from x 20 to 99, c0 is 2 and cols is 13 - 2 + 1 = 12.
    const int cols = (r.right() + charWidth_) / charWidth_ - c0 + 1;
    const std::int64_t from = firstLine_ + std::max(0, r.top()) / lineHeight_;
    // Rounds towards one line too many, so a line partly visible at the bottom is drawn; the loop
    // still stops at the end of the file.
    const std::int64_t to = firstLine_ + (r.bottom() + 1) / lineHeight_;
    for (std::int64_t L = from; L <= to && L < file_->LineCount(); ++L) {
        const std::string text = file_->ReadLine(L, firstCol_ + c0, cols);
        // Blank lines are recorded too, so the entries keep step with the rows from the top of the
        // exposed area.
        painted_.push_back(text);
        if (!text.empty())
            canvas.TextOut(c0 * charWidth_, int(lineHeight_ * (L - firstLine_)), text);
    }
    UpdateStatus();
}

void SourceView::UpdateStatus()
{
    FrameServices* f = Frame();
    if (!f)
        return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        // The status bar is shared by the MDI children, so a view that is not the active one
        // leaves it alone.
        if (sub->mdiArea() && sub->mdiArea()->activeSubWindow() != sub)
            return;
    }
    const QFontMetrics fm(QApplication::font());
    const int e1 = fm.horizontalAdvance(QStringLiteral("Line 999999 ")) + 4;
    const int e2 = e1 + fm.horizontalAdvance(QStringLiteral("Pos 9999 ")) + 4;
    f->SetStatusParts({e1, e2, -1});
    f->SetStatusPartText(0, QStringLiteral("Line %1").arg(firstLine_ + 1));
    f->SetStatusPartText(1, QStringLiteral("Pos %1").arg(firstCol_ + 1));
    f->SetStatusPartText(2, QString());
}

void SourceView::keyPressEvent(QKeyEvent* e)
{
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    switch (e->key()) {
    // The close is queued, so it runs after this handler has returned and the status update below
    // still works on a live view.
    case Qt::Key_Escape:
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            QMetaObject::invokeMethod(sub, "close", Qt::QueuedConnection);
        else
            QMetaObject::invokeMethod(this, "close", Qt::QueuedConnection);
        break;
    case Qt::Key_Left: MoveBy(-1, 0); break;
    case Qt::Key_Right: MoveBy(1, 0); break;
    case Qt::Key_Up: MoveBy(0, -1); break;
    case Qt::Key_Down: MoveBy(0, 1); break;
    // Page keys move five lines whatever the window height; paging by the visible height is left
    // to the bar.
    case Qt::Key_PageUp: MoveBy(0, -5); break;
    case Qt::Key_PageDown: MoveBy(0, 5); break;
    case Qt::Key_Home: MoveBy(-kFar, ctrl ? -kFar : 0); break;
    // End goes to the right end of the longest line of the file, not of the line at the top. With
    // Ctrl it also goes to the last page.
    case Qt::Key_End: MoveBy(kFar, ctrl ? kFar : 0); break;
    case Qt::Key_F1:
    case Qt::Key_Minus:
        if (FrameServices* f = Frame())
            f->ShowHelp(1105);
        break;
    case Qt::Key_F3: viewport()->update(); break;
    default: QAbstractScrollArea::keyPressEvent(e); return;
    }
    UpdateStatus();
}

void SourceView::SetScreenFont(const FontDesc& font)
{
    font_ = font;
    if (!settingsPath_.isEmpty())
        WriteSetting(FontText(font).c_str(), "ViewWindow", "Font",
                     settingsPath_.toStdString().c_str());
    Measure();
    Layout();
    viewport()->update();
}

void SourceView::SetPrintFont(const FontDesc& font)
{
    printFont_ = font;
    if (!settingsPath_.isEmpty())
        WriteSetting(FontText(font).c_str(), "ViewWindow", "PrintFont",
                     settingsPath_.toStdString().c_str());
}

void SourceView::ChooseFont(bool print)
{
    // The dialog opens on the font the view uses, converted to points and back at the
    // window's resolution, so OK without a change keeps the font as it is.
    FontDesc chosen;
    if (!RunFixedPitchFontDialog(this, print ? printFont_ : font_,
                                 print ? QStringLiteral("Print Font") : QStringLiteral("Font"),
                                 chosen))
        return;
    if (print)
        SetPrintFont(chosen);
    else
        SetScreenFont(chosen);
}

std::span<const SourceViewCommand> SourceView::CommandTable()
{
    // Static because the returned span and the row pointers from FindCommand refer to it after the
    // call.
    static const SourceViewCommand rows[] = {
        {cmd::Close, &SourceView::CloseView},
        {cmd::Print, &SourceView::RunPrint},
        {cmd::Font, &SourceView::RunFont},
        {cmd::PrintFont, &SourceView::RunPrintFont},
        {cmd::HelpContents, &SourceView::RunHelpContents},
    };
    return rows;
}

const SourceViewCommand* SourceView::FindCommand(int command)
{
    for (const SourceViewCommand& row : CommandTable())
        if (row.id == command)
            return &row;
    return nullptr;
}

bool SourceView::HandleCommand(int command)
{
    const SourceViewCommand* row = FindCommand(command);
    if (!row)
        return false;
    (this->*row->run)();
    return true;
}

void SourceView::CloseView()
{
    // The sub-window is closed rather than the view inside it, so no empty frame stays behind in
    // the MDI area.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

void SourceView::RunPrint()
{
    PrintSource();
}
void SourceView::RunFont()
{
    ChooseFont(false);
}
void SourceView::RunPrintFont()
{
    ChooseFont(true);
}

void SourceView::RunHelpContents()
{
    if (FrameServices* f = Frame())
        f->ShowHelp(0);
}

void SourceView::Activated(bool active)
{
    if (active)
        UpdateStatus();
}

int SourceView::PrintSource()
{
    QPrinter printer(QPrinter::HighResolution);
    ApplyPrintSetup(printer);
    {
        // The inner scope destroys the print dialog before the cancel dialog appears.
        QPrintDialog dlg(&printer, this);
        dlg.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
        if (dlg.exec() != QDialog::Accepted)
            return 1;
    }
    const QString title = windowTitle();
    auto* cancel = new PrintCancelDialog(this, title.left(127));
    // Becomes null if the dialog is destroyed during the job; keepGoing treats that like a cancel,
    // and the code after the job tests it before use.
    QPointer<PrintCancelDialog> guard(cancel);
    auto keepGoing = [guard] { return guard && !guard->Cancelled(); };
    const int rc = RunPrinterJob(
        printer, title.toStdString(), keepGoing, [&](PrintSurface& surface, int width, int height) {
            FontDesc font = printFont_;
            // Only the copy gets the print height; printFont_ keeps the chosen one, so repeated
            // prints do not convert it twice.
            font.height = PrintFontHeight(printFont_.height);
            const PrintFontMetrics fm = MeasurePrintFont(font);
            PrintGeometry geo;
            geo.pageWidth = width;
            geo.pageHeight = height;
            geo.charWidth = fm.charWidth;
            geo.lineHeight = fm.height + 2;
            // Based on the widest character, so that no mix of letters overruns the line. A width
            // of 4800 and a widest character of 50 give 4600 / 50 - 1 = 91 bytes per line.
            const int perLine = (width - 200) / fm.maxCharWidth - 1;
            if (perLine < 1)
                return int(kPrintOk);  // nothing fits across the page
            // The print position outlives a job, so without this a second print would begin where
            // the last one stopped.
            file_->Rewind();
            std::string line;
            // Both callbacks share line: this one fills it and the next draws it, so each read has
            // to come before its draw.
            return PrintPagedLines([&] { return file_->NextPrintedLine(perLine, line); },
                                   [&](Canvas& c, int top) {
                                       c.SetBkOpaque(false);
                                       c.SetTextColor({0, 0, 0});
                                       c.TextOut(PrintGeometry::kLeft, top, line);
                                   },
                                   surface, geo, font, PagingRule{0, 2});
        });
    if (guard && !guard->Cancelled())
        guard->Finish();
    ReportPrintFailure(this, rc);
    delete guard.data();
    return 1;
}

SourceView* SourceViewOf(QMdiSubWindow* sub)
{
    return sub ? qobject_cast<SourceView*>(sub->widget()) : nullptr;
}

QMdiSubWindow* OpenSourceView(const QString& fileName, QMdiArea* area)
{
    FrameServices* frame = Frame();
    if (!area && frame)
        area = frame->MdiArea();
    if (!area)
        return nullptr;
    const QString title = QStringLiteral("SRC:") + fileName;
    // The title is the key for finding an open view, so the same file under a differently spelled
    // path gets a second window.
    for (QMdiSubWindow* sub : area->subWindowList()) {
        if (sub->windowTitle() == title && SourceViewOf(sub)) {
            area->setActiveSubWindow(sub);
            return sub;
        }
    }
    auto file = std::make_unique<SourceFile>();
    // The file is opened and indexed before any window exists, so a failure leaves nothing to
    // undo.
    if (!file->Open(fileName.toStdString())) {
        if (frame)
            frame->ShowWarning(nullptr, MsgReadError, MsgReadError, DlgOk);
        return nullptr;
    }
    auto* view =
        new SourceView(std::move(file), fileName, frame ? frame->SettingsPath() : QString());
    QMdiSubWindow* sub = area->addSubWindow(view);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // Must equal the title searched for above, or opening the file again would not find this
    // window.
    sub->setWindowTitle(title);
    ShowAtUsefulSize(sub);
    view->setFocus();
    area->setActiveSubWindow(sub);
    return sub;
}

}  // namespace qv
