// Puts a document on screen: an editor window in a new MDI sub-window of the frame's area.
#pragma once

#include <QString>

#include <memory>
#include <string>
#include <vector>

class QMdiArea;
class QMdiSubWindow;

namespace qv {

class AlignmentDoc;
class EditWindow;

// A new editor window for the document in area (null: the frame's MDI area), shown, titled
// with the file name, deleted when closed. Null when there is no area.
QMdiSubWindow* CreateEditWindow(std::unique_ptr<AlignmentDoc> doc, QMdiArea* area = nullptr);
// The same for a document built from letter and name lists and a file name.
QMdiSubWindow* CreateEditWindow(const std::vector<std::string>& letters,
                                const std::vector<std::string>& names, const std::string& fileName,
                                QMdiArea* area = nullptr);

// Shows a new sub-window of an MDI area at a useful size: the whole area when it is the only
// window, else most of the area, cascaded one title bar below the active window. When the
// other windows are maximized it is shown maximized like them.
void ShowAtUsefulSize(QMdiSubWindow* sub);

// The editor window inside a sub-window, or null.
EditWindow* EditWindowOf(QMdiSubWindow* sub);

}  // namespace qv
