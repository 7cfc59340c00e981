// Cell colours from the document's scheme, its shading threshold and the view's colours.
#include "cell_colours.h"

#include "alignment_doc.h"
#include "colour_tables.h"
#include "residue_schemes.h"

#include <algorithm>

namespace qv {

bool ColoursFollowColumns(const AlignmentDoc& doc)
{
    if (!doc.bColouring())
        return false;
    if (doc.Display().nShadeThreshold > 0)
        return true;
    const ResidueScheme* s = FindResidueScheme(doc.sSchemeName());
    return s && s->NeedsColumns();
}

CellColourer::CellColourer(const AlignmentDoc& doc, const SystemColours& sys)
    : doc_(doc), plain_{sys.windowText, sys.window, false}
{
    scheme_ = FindResidueScheme(doc.sSchemeName());
    darkView_ = IsDark(sys.window);
    shade_ = std::clamp(doc.Display().nShadeThreshold, 0, 100);
    if (shade_ > 0 || (scheme_ && scheme_->NeedsColumns()))
        stats_ = &doc.Columns();
}

bool CellColourer::Shaded(int column) const
{
    return shade_ > 0 && stats_->MostCommonFraction(column) * 100.0 <= double(shade_);
}

CellLook CellColourer::Of(char letter, int column) const
{
    if (scheme_) {
        if (column == lastColumn_ && letter == lastLetter_)
            return last_;
        Rgb back;
        lastColumn_ = column;
        lastLetter_ = letter;
        if (!SchemeBackground(*scheme_, letter, column, stats_, back) || Shaded(column))
            last_ = plain_;
        else
            last_ = CellLook{ContrastingLetter(back), back, true};
        return last_;
    }
    const int cls = LetterClass(letter);
    if (cls < 0 || Shaded(column))
        return plain_;
    const int k = std::clamp(doc_.aLetterColour()[cls], 0, 9);
    // A digit colour on the white of the light cells means "plain": on a dark view it takes
    // the view's plain colours instead of a white cell.
    if (darkView_ && aBackColour[k] == Rgb{255, 255, 255})
        return plain_;
    return CellLook{aForeColour[k], aBackColour[k], true};
}

}  // namespace qv
