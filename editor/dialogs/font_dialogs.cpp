// The font command hooks: the editor window's own fixed-pitch font dialogs.
#include "font_dialogs.h"

namespace qv {

int RunScreenFontDialog(EditWindow& window)
{
    return ChooseScreenFont(window);
}

int RunPrintFontDialog(EditWindow& window)
{
    return ChoosePrintFont(window);
}

}  // namespace qv
