// The editor command hooks of printing, pictures and the source view.
#include "output_hooks.h"

#include "edit_window.h"
#include "editor_hooks.h"
#include "picture_dialogs.h"
#include "print_dialogs.h"
#include "source_view.h"

namespace qv {

void InstallOutputHooks() {
    EditorHooks::Set(1105, [](EditWindow& w) {
        return OpenSourceView(QString::fromStdString(w.Doc().sFileName())) ? 1 : 0;
    });
    EditorHooks::Set(1107, [](EditWindow& w) { return PrintAlignment(w); });
    EditorHooks::Set(1108, [](EditWindow& w) { return SaveBitmapPicture(w); });
    EditorHooks::Set(1109, [](EditWindow& w) { return SaveMetafilePicture(w); });
}

} // namespace qv
