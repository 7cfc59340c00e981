// Adding the sequences of a file to the end of an open document through the import filters.
#pragma once

#include <string>

#include "alignment_doc.h"
#include "host_env.h"

namespace qv {

// Adds from fileName into doc (no recent-files change). 1 added (also when the document was
// already full and nothing fitted), 0 nothing chosen, -1 failure; on failure the document's
// rows are as before. Without [OpenSequences] keys: message 7034 and -1.
int AddFromFile(const HostEnv& env, const std::string& fileName, AlignmentDoc& doc,
                int mode = 0);

} // namespace qv
