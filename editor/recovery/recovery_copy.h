// The recovery copy of one document: what a save would keep (rows, names, marks, group mode,
// the file's name), taken cheaply from the document and written to a file of its own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "alignment_doc.h"
#include "recovery_owner.h"
#include "seq_entry.h"

namespace qv {

// An immutable picture of a document. The rows share their texts with the document (a text
// body never changes once made; an edit makes a new one), so taking it costs a pointer copy
// per row and it may be written on another thread while the document is edited.
struct RecoverySnapshot {
    std::string fileName;
    bool groupMode = false;
    std::vector<SeqEntry> rows;
    // True when both hold the same document state (texts compared by storage first).
    bool SameAs(const RecoverySnapshot& o) const;
};

RecoverySnapshot TakeRecoverySnapshot(const AlignmentDoc& doc);

// What the first lines of a copy tell: for the offer at start, without reading the rows.
struct RecoveryHeader {
    RecoveryOwner owner;
    std::string fileName;
    long long writtenAt = 0;  // seconds since the epoch
    int rowCount = 0;
};

// Writes the copy to path atomically: a temporary file beside it, flushed to the disk, renamed
// over path, and the folder flushed. Returns an empty text, or what failed and why.
std::string WriteRecoveryCopy(const std::string& path, const RecoverySnapshot& snap,
                              const RecoveryOwner& owner);
// The name of the temporary file WriteRecoveryCopy uses for path by this process.
std::string RecoveryTempName(const std::string& path, const RecoveryOwner& owner);

// Reads the header; false with a reason in error when the file is not a recovery copy.
bool ReadRecoveryHeader(const std::string& path, RecoveryHeader& header, std::string& error);

// Reads the whole copy into a document that is modified from its first moment (nothing of it
// is in a file yet) and carries the old file name. Null with a reason when the copy is damaged
// (a cut or altered copy is refused whole, never read in part).
std::unique_ptr<AlignmentDoc> ReadRecoveryCopy(const std::string& path, std::string& error);

}  // namespace qv
