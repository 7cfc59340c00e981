// The editor's tree commands: open the tree window, sort the rows by the tree.
#pragma once

namespace qv {

void InstallTreeHooks();

}  // namespace qv
