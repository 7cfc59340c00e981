// Printing into PDF files, read back with pdftotext and pdfinfo (poppler).
#include "alignment_doc.h"
#include "output_test_support.h"
#include "print_job.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <gtest/gtest.h>

#include <sstream>

namespace qv {
namespace {

std::string PdfText(const std::string& pdf) {
    return RunCommand("pdftotext -layout " + Quote(pdf) + " - 2>/dev/null").out;
}

int PdfPages(const std::string& pdf) {
    const std::string info = RunCommand("pdfinfo " + Quote(pdf) + " 2>/dev/null").out;
    const auto at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// The text's non-empty lines with runs of blanks made one blank (the layout mode of pdftotext
// only approximates the spacing) and the ends trimmed.
std::vector<std::string> TextLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l)) {
        std::string n;
        for (char c : l) {
            if (c == '\f') continue;
            if (c == ' ' && (n.empty() || n.back() == ' ')) continue;
            n += c;
        }
        while (!n.empty() && n.back() == ' ') n.pop_back();
        if (!n.empty()) out.push_back(n);
    }
    return out;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& want) {
    for (const auto& l : lines)
        if (l == want) return true;
    return false;
}

class PrintPdf : public ::testing::Test {
protected:
    void SetUp() override { EnsureApp(); }
    TempDir tmp;
};

struct PdfCase {
    const char* what;
    PrintOptions options;
    std::vector<std::string> expected;  // lines that must appear exactly
};

TEST_F(PrintPdf, TitleRowsRulerMarksAndDifferences) {
    AlignmentDoc doc({"ACDEFGHIKLMNPQRSTVWY", "ACDEFGHIKLMNPQRSTVWW", "aCDEFGHIKLMNPQRSTVW-"},
                     {"alpha", "beta", "gamma"}, "sample.msf");
    PrintOptions ruler;
    ruler.ruler = true;
    PrintOptions diff;
    diff.diff = true;
    PrintOptions colours;
    colours.colours = true;
    const PdfCase cases[] = {
        {"plain", {},
         {"Quiravo - sample.msf", "alpha ACDEFGHIKLMNPQRSTVWY", "beta ACDEFGHIKLMNPQRSTVWW",
          "gamma aCDEFGHIKLMNPQRSTVW-",
          // column 1 a/A similar, 2..19 identical, 20 Y/W/- nothing
          ".******************"}},
        // The ruler of columns 1..20: the number 20 is cut at the block's end.
        {"ruler", ruler, {". . . . 10. . . . 2", "alpha ACDEFGHIKLMNPQRSTVWY"}},
        {"differences", diff,
         {"alpha ACDEFGHIKLMNPQRSTVWY", "beta ...................W",
          "gamma a..................-"}},
        {"colours", colours, {"alpha ACDEFGHIKLMNPQRSTVWY", ".******************"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string pdf = tmp.Path(std::string(c.what) + ".pdf");
        ASSERT_EQ(PrintAlignmentToPdf(doc, pdf, c.options, FontDesc{"Courier", 10}), 1);
        EXPECT_EQ(PdfPages(pdf), 1);
        const auto lines = TextLines(PdfText(pdf));
        for (const auto& want : c.expected) EXPECT_TRUE(HasLine(lines, want)) << want << "\n" << PdfText(pdf);
    }
}

TEST_F(PrintPdf, WideAlignmentInBlocksAndManyRowsOnSeveralPages) {
    // 300 columns need several blocks on an A4 page; 150 rows need several pages.
    std::vector<std::string> rows(150, std::string(300, 'G'));
    std::vector<std::string> names;
    for (int i = 0; i < 150; ++i) names.push_back("row" + std::to_string(i));
    rows[149][299] = 'W';
    AlignmentDoc doc(rows, names, "big.msf");
    const std::string pdf = tmp.Path("big.pdf");
    ASSERT_EQ(PrintAlignmentToPdf(doc, pdf, {}, FontDesc{"Courier", 10}), 1);
    const std::string text = PdfText(pdf);
    const auto lines = TextLines(text);
    int nameLines = 0, markLines = 0;
    for (const auto& l : lines) {
        if (l.rfind("row", 0) == 0) ++nameLines;
        if (l.find_first_not_of(" *") == std::string::npos) ++markLines;
    }
    ASSERT_GT(markLines, 1);
    EXPECT_EQ(nameLines, 150 * markLines);  // every block holds every row
    // The last block ends with the last row's W and a blank mark under it.
    EXPECT_NE(text.find("GGW"), std::string::npos);
    const int pages = PdfPages(pdf);
    EXPECT_GT(pages, 1);
    // No empty page at the end: the last page carries text.
    const auto lastPage = text.substr(text.rfind('\f', text.size() - 2) + 1);
    EXPECT_FALSE(TextLines(lastPage).empty());
}

TEST_F(PrintPdf, PageTooNarrowGivesOneEmptyPage) {
    AlignmentDoc doc({"ACDEF"}, {"one"}, "narrow.msf");
    const std::string pdf = tmp.Path("narrow.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    printer.setPageSize(QPageSize(QSizeF(40, 100), QPageSize::Millimeter));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    AlignmentJob job;
    job.range = WholeRange(doc);
    job.printFont = FontDesc{"Courier", 10};
    job.title = "narrow";
    ASSERT_EQ(PrintAlignmentJob(doc, printer, job), kPrintOk);
    EXPECT_EQ(PdfPages(pdf), 1);
    EXPECT_TRUE(TextLines(PdfText(pdf)).empty());
}

TEST_F(PrintPdf, UnwritableOutputIsAGeneralError) {
    AlignmentDoc doc({"ACDEF"}, {"one"}, "x.msf");
    EXPECT_EQ(PrintAlignmentToPdf(doc, "/nonexistent-dir/out.pdf", {}), kPrintGeneral);
}

TEST_F(PrintPdf, CancelledJobLeavesNoFile) {
    AlignmentDoc doc(std::vector<std::string>(200, "ACDEF"), std::vector<std::string>(200, "n"),
                     "c.msf");
    const std::string pdf = tmp.Path("cancelled.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    AlignmentJob job;
    job.range = WholeRange(doc);
    int asked = 0;
    job.keepGoing = [&] { return ++asked < 50; };
    EXPECT_EQ(PrintAlignmentJob(doc, printer, job), kPrintAppAbort);
    EXPECT_EQ(asked, 50);
    EXPECT_TRUE(ReadAll(pdf).empty());
}

} // namespace
} // namespace qv
