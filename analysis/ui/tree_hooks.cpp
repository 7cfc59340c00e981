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
    // The clusters of the cut become blocks of rows, the largest first, and the largest is
    // marked as the group (outside group mode, whose marks are the group's own).
    EditorCommands::SetHandler(cmd::GroupByTreeCut, [](EditWindow& w) {
        const TreeWindow* tree = TreeWindowOf(&w);
        if (!tree || tree->ClusterNumbers().empty())
            return 0;
        const int sorted = w.Doc().SortRowsByNumbers(tree->ClusterNumbers());
        w.Doc().MarkOnlyNumbers(tree->LargestClusterNumbers());
        return sorted != 0 ? 1 : 0;
    });
}

}  // namespace qv
