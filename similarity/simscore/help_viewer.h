// Opens the similarity module's help pages.
#pragma once

class QWidget;

namespace qv::sim {

// Shows the contents page of the module's help. When the application object offers an
// invokable "showHelpFile(QString)" (the editor's help window), the page goes there;
// otherwise a simple browser dialog shows it.
void ShowModuleHelp(QWidget* owner);

}  // namespace qv::sim
