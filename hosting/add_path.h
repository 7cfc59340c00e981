// Adding the sequences of a file to the end of an open document through the import filters.
#pragma once

#include <string>

#include "alignment_doc.h"
#include "host_env.h"
#include "outcome.h"

namespace qv {

// Adds from fileName into doc (no recent-files change). Done when added (also when the
// document was already full and nothing fitted), Cancelled when nothing was chosen, Failed
// otherwise; on failure the document's rows are as before. Without [OpenSequences] keys:
// message 7034 and Failed.
Outcome AddFromFile(const HostEnv& env, const std::string& fileName, AlignmentDoc& doc,
                    int mode = 0);

}  // namespace qv
