// Handlers of the editor's tree commands.
#include "tree_hooks.h"

#include "command_ids.h"
#include "edit_window.h"
#include "editor_commands.h"
#include "tree_window.h"

namespace qv {

void InstallTreeHooks()
{
    EditorCommands::SetHandler(cmd::TreeWindow,
                               [](EditWindow& w) { return OpenTreeWindow(w) ? 1 : 0; });
    EditorCommands::SetHandler(cmd::SortByTree, [](EditWindow& w) {
        const TreeWindow* tree = TreeWindowOf(&w);
        return tree ? w.Doc().SortRowsByNumbers(tree->LeafNumbers()) : 0;
    });
}

}  // namespace qv
