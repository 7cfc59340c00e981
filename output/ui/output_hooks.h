// Installs the editor commands of printing, pictures and the source view.
#pragma once

namespace qv {

// Fills in the editor's handlers of Print, Save as Bitmap, Save as Metafile and View Source;
// called once at start-up.
void InstallOutputHooks();

}  // namespace qv
