// Saving through an export filter: the entry of [SaveSequences] at the chosen type's place
// chooses the library; the host builds the two lists, calls SaveSeqsToFile and unloads.
#pragma once

#include <string>
#include <vector>

#include "alignment_doc.h"
#include "annotation_transfer.h"
#include "host_env.h"
#include "outcome.h"

namespace qv {

// Writes the parallel lists through the filter of the key at keyIndex of [SaveSequences]
// (0-based, counting every key). Done when written; Failed after 7049 (with the loader's
// reason) or 7048 followed by 7041, or the filter's own message on what failed followed by
// 7041. With annotations, the filter is handed the lines as well; when it writes none of them
// (an older filter, or a format without a place for them) the warning after the save says
// how many were left out.
Outcome SaveThroughFilter(const HostEnv& env, const std::string& fileName, int keyIndex,
                          char* const* letters, char* const* names,
                          const SaveAnnotations* annotations = nullptr);

// The same for a document: copies each row's letters and name; on success the document's
// present state becomes the saved one.
Outcome SaveDocument(const HostEnv& env, const std::string& fileName, AlignmentDoc& doc,
                     int keyIndex);

// The [SaveSequences] key index (as SaveThroughFilter takes it) of the writer of fileName's
// own format: the save type whose text is that of the [OpenSequences] type that reads the file
// now ("PEARSON files" in both). -1 when the file is gone, is compressed, or no writer writes
// its format.
int OwnFormatKeyIndex(const HostEnv& env, const std::string& fileName);

}  // namespace qv
