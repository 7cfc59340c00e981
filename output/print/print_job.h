// A print job on a printer (a real printer or a PDF file): the page loop that puts text lines
// onto pages in 0.1 mm units, the failure codes of a job and their message texts, and the
// whole alignment job that the print command and the command-line tool share.
#pragma once

#include "canvas.h"
#include "print_layout.h"

#include <functional>
#include <string>

class QPrinter;

namespace qv {

class AlignmentDoc;

// Outcome of a job: 0 or one of the spooler failure codes.
enum PrintFailure {
    kPrintOk = 0,
    kPrintGeneral = -1,    // the platform refused the job or a page
    kPrintAppAbort = -2,   // the user cancelled in the program
    kPrintUserAbort = -3,  // the job was stopped outside the program
    kPrintDiskFull = -4,   // the output could not be written for want of space
    kPrintNoMemory = -5,
};
// The message of a failure code (7101-7105), 0 for success.
int PrintFailureText(int code);

// Where lines are drawn: the current page's canvas in units of 0.1 mm, y growing downwards
// from the page's top edge, and the page boundary.
class PrintSurface {
public:
    virtual ~PrintSurface() = default;
    virtual Canvas& PageCanvas() = 0;
    // Ends the current page and starts the next; false when the device refuses.
    virtual bool NewPage() = 0;
    // Asked between lines; false stops the job (the user cancelled). Keeps the interface
    // responsive while the job runs.
    virtual bool KeepGoing() { return true; }
};

// Line placement: line k of a page has its top at (k + firstLine) * h + 10; after line k the
// page ends when (k + slack) * h + 10 exceeds the page height.
struct PagingRule {
    int firstLine = 1;
    int slack = 4;
};

// Draws the lines of src page after page; returns kPrintOk, kPrintGeneral when a page could
// not be started, or kPrintAppAbort when KeepGoing said stop. A new page is only started when
// another line follows, so a job never ends with an empty page.
int PrintAlignmentLines(AlignmentLineSource& src, PrintSurface& surface, const PrintGeometry& geo,
                        const FontDesc& font);

// Generic form: next() fills a line of text and returns false at the end; draw() puts it on
// the canvas at the given top. keepTogether(), when given, tells after each next() how many
// lines from this one on belong together: such a group starts a new page when it would be
// split here and fits on a page of its own.
int PrintPagedLines(const std::function<bool()>& next,
                    const std::function<void(Canvas&, int top)>& draw, PrintSurface& surface,
                    const PrintGeometry& geo, const FontDesc& font, PagingRule rule,
                    const std::function<int()>& keepTogether = nullptr);

// Measures the font for printing: height in 0.1 mm (fontHeight), advance and line height.
struct PrintFontMetrics {
    int charWidth = 1;     // average character width
    int maxCharWidth = 1;  // widest character
    int height = 1;        // character height
};
PrintFontMetrics MeasurePrintFont(const FontDesc& font);

// Everything a job needs besides the printer.
struct AlignmentJob {
    PrintRange range;
    PrintOptions options;
    FontDesc printFont;               // the document's print font (size as in the settings)
    std::string title;                // the title line
    std::string docName;              // the spooler's name for the job (cut to 127 characters)
    std::function<bool()> keepGoing;  // null: never cancelled
};

// Runs a job on an already configured printer: starts it under docName (cut to 127
// characters), measures the printable page (whole millimetres x 10) and lets body draw on the
// surface; keepGoing (may be null) is asked between lines. Returns kPrintOk or a failure code;
// a cancelled or failed job leaves no partial output file.
int RunPrinterJob(QPrinter& printer, const std::string& docName,
                  const std::function<bool()>& keepGoing,
                  const std::function<int(PrintSurface&, int pageWidth, int pageHeight)>& body);

// Prints on an already configured printer (device, page size, output file). Returns
// kPrintOk or a failure code; a cancelled or failed job leaves no partial output file.
int PrintAlignmentJob(const AlignmentDoc& doc, QPrinter& printer, const AlignmentJob& job);

// Prints the whole alignment into a PDF file with the default page (no windows needed; a
// QGuiApplication must exist). Returns 1 on success, else a negative failure code.
int PrintAlignmentToPdf(const AlignmentDoc& doc, const std::string& pdfPath,
                        const PrintOptions& options, const FontDesc& printFont = {},
                        const std::string& title = {});

}  // namespace qv
