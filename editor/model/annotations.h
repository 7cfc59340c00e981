// Annotation lines that travel with an alignment (Stockholm #=GF, #=GS, #=GR, #=GC): how they
// are kept so that they follow the document's edits, and their text on the plug-in channel.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// One annotation line: its feature tag (ID, DE, SS, SS_cons, ...) and its text.
struct AnnotationLine {
    std::string tag;
    std::string text;
    bool operator==(const AnnotationLine&) const = default;
};

// A row's own lines. Free-text features (#=GS) are kept as they are; residue-wise lines (#=GR)
// keep one character per residue of the row, so inserting or removing gaps never moves them
// off their residues. In gap columns they show gapFill, except where the file had another
// character: such a mark is kept by the residues before its run of gaps and its place in it.
struct RowAnnotations {
    struct GapMark {
        int residuesBefore = 0;
        int offset = 0;  // in its run of gaps
        char c = '.';
        bool operator==(const GapMark&) const = default;
    };
    struct ResidueLine {
        std::string tag;
        std::string perResidue;
        char gapFill = '.';
        std::vector<GapMark> gapMarks;  // in column order
        bool operator==(const ResidueLine&) const = default;
    };
    std::vector<AnnotationLine> features;
    std::vector<ResidueLine> residueLines;
    bool empty() const { return features.empty() && residueLines.empty(); }
    bool operator==(const RowAnnotations&) const = default;
};

// The alignment's own lines: free-text features (#=GF) in file order and column-wise lines
// (#=GC), one character per column.
struct AlignmentAnnotations {
    std::vector<AnnotationLine> features;
    std::vector<AnnotationLine> columnLines;
    bool empty() const { return features.empty() && columnLines.empty(); }
    bool operator==(const AlignmentAnnotations&) const = default;
};

using RowAnnotationsPtr = std::shared_ptr<const RowAnnotations>;
using AlignmentAnnotationsPtr = std::shared_ptr<const AlignmentAnnotations>;

// The channel text of annotations between host and filters: one line per annotation,
// "KIND<TAB>TAG<TAB>TEXT<LF>", KIND one of GF, GS, GR, GC. GR and GC texts stand one
// character per column of the row's (or alignment's) letters.
std::string ChannelText(const RowAnnotations& a, std::string_view letters);
std::string ChannelText(const AlignmentAnnotations& a, int columns);
// Reads a row's lines (GS, GR) against the row's letters; lines of other kinds are ignored.
RowAnnotations RowAnnotationsOf(std::string_view channel, std::string_view letters);
// Reads the alignment's lines (GF, GC).
AlignmentAnnotations AlignmentAnnotationsOf(std::string_view channel);

// A residue-wise line's text in the row's columns.
std::string ColumnText(const RowAnnotations::ResidueLine& line, std::string_view letters);

// Keeps residue-wise lines on their residues after the row's letters changed from before to
// after: the residues kept at the start and at the end keep their characters, residues that
// are new in between get gapFill.
void FollowResidues(RowAnnotations& a, std::string_view before, std::string_view after);

// Column-wise lines after n columns were inserted (filled with '.') or erased at `at`.
void InsertColumns(AlignmentAnnotations& a, int at, int n);
void EraseColumns(AlignmentAnnotations& a, int at, int n);

}  // namespace qv
