// Installs the editor commands of printing, pictures and the source view.
#pragma once

namespace qv {

// Print 1107, Save as Bitmap 1108, Save as Metafile 1109 and View Source 1105; called once at
// start-up.
void InstallOutputHooks();

} // namespace qv
