// Builds and shows the editor's status-bar parts.
#include "status_line.h"

#include "alignment_doc.h"
#include "frame_services.h"
#include "numbers.h"

#include <QApplication>
#include <QFontMetrics>

namespace qv {

// The widest texts the first two parts can show (a row holds at most 32,767 columns, a
// document at most 100,000 rows), so that no position is clipped.
const char* const kStatusTemplates[9] = {"Pos 99,999(99,999) ",
                                         "Seq 999,999 ",
                                         "Group ",
                                         "Color ",
                                         "Del ",
                                         "Ins ",
                                         "Upper ",
                                         "Diff ",
                                         "Auto "};

namespace {
QString Num(int v)
{
    return QString::fromStdString(NumberToText(v).str());
}
}  // namespace

QStringList StatusLineTexts(const AlignmentDoc& doc)
{
    QStringList t;
    const int row = doc.nCurSeq();
    t << "Pos " + Num(doc.nCurPos() + 1) + "(" + Num(doc.ResidueNumber(row, doc.nCurPos()) + 1) +
             ")";
    t << "Seq " + Num(row + 1);
    t << (doc.bGroupMode() ? "Group " : "");
    t << (doc.bColouring() ? "Color " : "");
    t << (doc.bDeleteEnable() ? "Del " : "");
    t << (doc.bInsertEnable() ? "Ins " : "");
    t << (doc.bOnlyUpper() ? "Upper " : "");
    t << (doc.bViewDiff() ? "Diff " : "");
    t << (doc.bAddGaps() ? "Auto " : "");
    if (doc.nSelStartPos() == -1 || doc.nSelStartPos() == doc.nSelEndPos())
        t << "";
    else
        t << "Sel " + Num(doc.nSelStartSeq() + 1) + ":" + Num(doc.nSelStartPos() + 1) + " to " +
                 Num(doc.nSelEndSeq() + 1) + ":" + Num(doc.nSelEndPos());
    return t;
}

std::vector<int> StatusPartEdges(const QFontMetrics& metrics)
{
    std::vector<int> edges;
    int edge = 0;
    // Room besides the text: the part's sunken frame, the label's indent (half an "x") and
    // the gap between parts.
    const int padding = metrics.horizontalAdvance(QLatin1Char('x')) + 8;
    for (const char* t : kStatusTemplates) {
        edge += metrics.horizontalAdvance(QString::fromLatin1(t)) + padding;
        edges.push_back(edge);
    }
    edges.push_back(-1);
    return edges;
}

void UpdateStatusLine(const AlignmentDoc& doc, FrameServices* frame, const QString& zoomText)
{
    static bool running = false;
    if (running)
        return;
    running = true;
    if (frame) {
        QStringList texts = StatusLineTexts(doc);
        if (!zoomText.isEmpty())
            texts.back() = texts.back().isEmpty() ? zoomText : texts.back() + "  " + zoomText;
        // The edges follow the application font alone: measured again only when it changes.
        static QString measuredFor;
        static std::vector<int> edges;
        const QFont font = QApplication::font();
        if (edges.empty() || font.key() != measuredFor) {
            edges = StatusPartEdges(QFontMetrics(font));
            measuredFor = font.key();
        }
        frame->SetStatusParts(edges);
        for (int k = 0; k < texts.size(); ++k)
            frame->SetStatusPartText(k, texts[k]);
    }
    running = false;
}

void ShowStatusNote(FrameServices* frame, const QString& note)
{
    if (frame)
        frame->SetStatusPartText(static_cast<int>(std::size(kStatusTemplates)), note);
}

}  // namespace qv
