// The page loop, the printer surface on QPainter/QPrinter and the alignment print job.
#include "print_job.h"

#include "alignment_doc.h"
#include "annotation_painter.h"
#include "batching_canvas.h"
#include "message_ids.h"
#include "qt_canvas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QStorageInfo>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace qv {

int PrintFailureText(int code)
{
    switch (code) {
    case kPrintNoMemory: return MsgPrintNoMemory;
    case kPrintDiskFull: return MsgPrintDiskFull;
    case kPrintUserAbort: return MsgPrintUserAbort;
    case kPrintAppAbort: return MsgPrintAppAbort;
    case kPrintGeneral: return MsgPrintGeneral;
    default: return 0;
    }
}

PrintFontMetrics MeasurePrintFont(const FontDesc& font)
{
    // The font's pixel size is taken as 0.1 mm: the printer painter is scaled to that unit,
    // so the metrics hold in page units whatever the printer's resolution.
    QFontMetrics fm(MakeQFont(font));
    PrintFontMetrics m;
    m.charWidth = std::max(1, fm.averageCharWidth());
    m.maxCharWidth = std::max(1, fm.maxWidth());
    m.height = std::max(1, fm.height());
    return m;
}

int PrintPagedLines(const std::function<bool()>& next,
                    const std::function<void(Canvas&, int top)>& draw, PrintSurface& surface,
                    const PrintGeometry& geo, const FontDesc& font, PagingRule rule,
                    const std::function<int()>& keepTogether)
{
    int k = 0;
    bool breakDue = false;
    // Whether line k of a page is still drawn on that page.
    const auto fits = [&](int line) {
        return line == 0 || (line - 1 + rule.slack) * geo.lineHeight + 10 <= geo.pageHeight;
    };
    while (true) {
        if (!surface.KeepGoing())
            return kPrintAppAbort;
        if (!next())
            break;
        // A group of lines that fits on a page starts a new page rather than being split.
        const int group = keepTogether ? keepTogether() : 0;
        if (!breakDue && k > 0 && group > 1 && !fits(k + group - 1) && fits(group - 1))
            breakDue = true;
        if (breakDue) {
            if (!surface.NewPage())
                return kPrintGeneral;
            k = 0;
            breakDue = false;
        }
        Canvas& c = surface.PageCanvas();
        c.SetFont(font, geo.charWidth, geo.CellHeight());
        draw(c, (k + rule.firstLine) * geo.lineHeight + 10);
        if ((k + rule.slack) * geo.lineHeight + 10 > geo.pageHeight)
            breakDue = true;
        ++k;
    }
    return kPrintOk;
}

namespace {

// Calls run(from, to, value) for each longest run [from, to) of 0..n whose cells share
// valueOf's value.
template <class ValueOf, class Run> void ForEachRun(size_t n, ValueOf&& valueOf, Run&& run)
{
    for (size_t from = 0; from < n;) {
        const auto value = valueOf(from);
        size_t to = from + 1;
        while (to < n && valueOf(to) == value)
            ++to;
        run(from, to, value);
        from = to;
    }
}

}  // namespace

namespace {

// An annotation row's cells as the window draws them: bars, helices and strands, shades.
void PrintAnnotationLine(const AlignmentLineSource& src, const PrintLine& line, Canvas& c,
                         const FontDesc& font, const PrintGeometry& geo, int x0, int top)
{
    ShownAnnotationRow which{AnnotationKind::SequenceLine, line.annotation, "", line.annotationRow};
    if (line.annotationRow < 0) {
        const std::vector<ShownAnnotationRow> shown =
            AnnotationRowsShown(src.Doc(), UnderAlignment(src.Annotations()));
        if (line.annotation < 0 || line.annotation >= static_cast<int>(shown.size()))
            return;
        which = shown[static_cast<size_t>(line.annotation)];
    }
    const int to = line.firstColumn + static_cast<int>(line.text.size());
    PaintAnnotationCells(src.Doc(), which, c, font, x0, top, geo.charWidth, geo.CellHeight(),
                         line.firstColumn, to);
    c.SetFont(font, geo.charWidth, geo.CellHeight());
}

}  // namespace

int PrintAlignmentLines(AlignmentLineSource& src, PrintSurface& surface, const PrintGeometry& geo,
                        const FontDesc& font)
{
    PrintLine line;
    std::vector<Rgb> backs;
    const Rgb black{0, 0, 0}, white{255, 255, 255};
    auto draw = [&](Canvas& c, int top) {
        c.SetTextColor(black);
        c.SetBkColor(white);
        c.SetBkOpaque(true);
        const int x = PrintGeometry::kLeft;
        if (line.kind != PrintLine::Sequence && line.kind != PrintLine::Annotation) {
            c.TextOut(x, top, line.text);
            return;
        }
        c.TextOut(x, top, line.name);
        const int x0 = x + geo.nameColumns * geo.charWidth;
        if (line.kind == PrintLine::Annotation) {
            PrintAnnotationLine(src, line, c, font, geo, x0, top);
            return;
        }
        if (line.colourOf.empty()) {
            c.TextOut(x0, top, line.text);
            return;
        }
        // First the backgrounds, the line's cells in their colours (the page's canvas draws
        // them together), then the letters without background, one grid text per run of one
        // text colour: a few calls a line instead of a rectangle and a text per cell, the same
        // page, and every glyph still at its own cell.
        // Each letter's colours are those the screen gives it (CellLook); plain cells print
        // black on white.
        const auto coloured = [&](size_t i) {
            return i < line.looks.size() && line.looks[i].coloured;
        };
        const auto back = [&](size_t i) { return coloured(i) ? line.looks[i].back : white; };
        const auto fore = [&](size_t i) { return coloured(i) ? line.looks[i].fore : black; };
        const size_t n = line.text.size();
        backs.resize(n);
        for (size_t i = 0; i < n; ++i)
            backs[i] = back(i);
        c.FillCellRow(x0, top, geo.charWidth, geo.CellHeight(), backs);
        c.SetBkOpaque(false);
        ForEachRun(n, fore, [&](size_t from, size_t to, Rgb colour) {
            c.SetTextColor(colour);
            c.TextOut(x0 + int(from) * geo.charWidth, top,
                      std::string_view(line.text).substr(from, to - from));
        });
        c.SetBkOpaque(true);
        c.SetTextColor(black);
        if (n < line.text.size())
            c.TextOut(x0 + int(n) * geo.charWidth, top, std::string_view(line.text).substr(n));
    };
    return PrintPagedLines([&] { return src.Next(line); }, draw, surface, geo, font,
                           PagingRule{1, 4}, [&] { return src.KeepTogether(); });
}

namespace {

// A QPrinter page in 0.1 mm units with the origin at the printable area's top-left corner.
class PrinterSurface final : public PrintSurface {
public:
    PrinterSurface(QPrinter& printer, std::function<bool()> keepGoing)
        : printer_(printer), keepGoing_(std::move(keepGoing))
    {}

    bool Begin()
    {
        if (!painter_.begin(&printer_))
            return false;
        Scale();
        canvas_ = std::make_unique<QtCanvas>(painter_);
        page_ = std::make_unique<BatchingCanvas>(*canvas_);
        return true;
    }
    // The page's cells are held and drawn together, by colour, when the page ends.
    Canvas& PageCanvas() override { return *page_; }
    bool NewPage() override
    {
        page_->Flush();
        if (!printer_.newPage())
            return false;
        Scale();
        return true;
    }
    bool KeepGoing() override
    {
        // Let the interface (and the cancel dialog) run between lines.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QCoreApplication::processEvents();
        return !keepGoing_ || keepGoing_();
    }
    bool End()
    {
        if (page_)
            page_->Flush();
        return painter_.isActive() ? painter_.end() : true;
    }
    bool Abort() { return printer_.abort(); }

    // Printable area in whole millimetres times 10.
    void PageSize(int& width, int& height) const
    {
        const QRectF mm = printer_.pageLayout().paintRect(QPageLayout::Millimeter);
        width = int(std::floor(mm.width())) * 10;
        height = int(std::floor(mm.height())) * 10;
    }

private:
    void Scale()
    {
        painter_.resetTransform();
        const double s = printer_.resolution() / 254.0;
        painter_.scale(s, s);
    }

    QPrinter& printer_;
    std::function<bool()> keepGoing_;
    QPainter painter_;
    std::unique_ptr<QtCanvas> canvas_;
    std::unique_ptr<BatchingCanvas> page_;
};

// The output file is removed after a cancelled or failed job; a partial PDF is of no use.
void DropOutputFile(const QPrinter& printer)
{
    const QString f = printer.outputFileName();
    if (!f.isEmpty())
        QFile::remove(f);
}

// Failure of a finished job writing into a file: an empty or missing file means the write
// failed, for want of space when the disk is full.
int CheckOutputFile(const QPrinter& printer)
{
    const QString f = printer.outputFileName();
    if (f.isEmpty())
        return kPrintOk;
    const QFileInfo fi(f);
    if (fi.exists() && fi.size() > 0)
        return kPrintOk;
    const QStorageInfo st(fi.absoluteDir());
    if (st.isValid() && st.bytesAvailable() == 0)
        return kPrintDiskFull;
    return kPrintGeneral;
}

}  // namespace

int RunPrinterJob(QPrinter& printer, const std::string& docName,
                  const std::function<bool()>& keepGoing,
                  const std::function<int(PrintSurface&, int, int)>& body)
{
    try {
        printer.setDocName(QString::fromStdString(docName.substr(0, 127)));
        PrinterSurface surface(printer, keepGoing);
        if (!surface.Begin()) {
            DropOutputFile(printer);
            return kPrintGeneral;
        }
        int width = 0, height = 0;
        surface.PageSize(width, height);
        const int rc = body(surface, width, height);
        if (rc != kPrintOk) {
            surface.Abort();
            surface.End();
            DropOutputFile(printer);
            return rc;
        }
        if (!surface.End()) {
            DropOutputFile(printer);
            return kPrintGeneral;
        }
        if (printer.printerState() == QPrinter::Aborted)
            return kPrintUserAbort;
        if (printer.printerState() == QPrinter::Error)
            return kPrintGeneral;
        return CheckOutputFile(printer);
    } catch (const std::bad_alloc&) {
        DropOutputFile(printer);
        return kPrintNoMemory;
    }
}

int PrintAlignmentJob(const AlignmentDoc& doc, QPrinter& printer, const AlignmentJob& job)
{
    return RunPrinterJob(
        printer, job.docName, job.keepGoing, [&](PrintSurface& surface, int width, int height) {
            PrintGeometry geo;
            geo.pageWidth = width;
            geo.pageHeight = height;
            FontDesc font = job.printFont;
            font.height = PrintFontHeight(job.printFont.height);
            const PrintFontMetrics fm = MeasurePrintFont(font);
            geo.charWidth = fm.charWidth;
            geo.lineHeight = fm.height + 2;
            geo.nameColumns = PrintNameColumns(doc, job.range, geo);
            // A page too narrow for the name column and one letter stays empty.
            if (geo.TooNarrow())
                return int(kPrintOk);
            AlignmentLineSource src(doc, job.range, job.options, geo.BlockColumns(), job.title,
                                    geo.nameColumns);
            return PrintAlignmentLines(src, surface, geo, font);
        });
}

int PrintAlignmentToPdf(const AlignmentDoc& doc, const std::string& pdfPath,
                        const PrintOptions& options, const FontDesc& printFont,
                        const std::string& title)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdfPath));
    AlignmentJob job;
    job.range = WholeRange(doc);
    job.options = options;
    job.printFont = printFont;
    job.title = title.empty() ? "Quiravo - " + doc.sFileName() : title;
    job.docName = doc.sFileName();
    const int rc = PrintAlignmentJob(doc, printer, job);
    return rc == kPrintOk ? 1 : rc;
}

}  // namespace qv
