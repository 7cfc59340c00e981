// Replacing a file whole or not at all: the new contents go to a hidden file beside the
// target, are synced, and are renamed over it; every failure says what failed and why.
#ifndef QV_SAFE_REPLACE_H
#define QV_SAFE_REPLACE_H

#include <string>

namespace qv::exportframe {

class SafeReplace {
public:
    SafeReplace() = default;
    // An uncommitted temporary file is removed.
    ~SafeReplace();
    SafeReplace(const SafeReplace&) = delete;
    SafeReplace& operator=(const SafeReplace&) = delete;

    // Makes the file that will receive the contents of fileName. An existing regular file is
    // never opened for writing: the contents go to a new file beside it, and when none can be
    // made there (a folder closed to new files, no free inodes) the save is refused, since
    // writing in place would leave a cut file behind on any later failure. A file that is
    // not a regular one (a device, a pipe with a reader) is written directly. Leftovers of
    // earlier saves of the same file whose process has ended are removed first. False with
    // Failure() set when nothing can be written.
    bool Open(const char* fileName);
    int Descriptor() const { return fd_; }
    // Whether the contents go to a temporary file that Commit renames over the target.
    bool Replacing() const { return !direct_; }

    // Records that writing the contents failed with the system's error number.
    void WriteFailed(int error);
    // Syncs, closes and renames; false with Failure() set when any step failed, and then
    // the target is as it was (a direct target may hold part of the contents).
    bool Commit();

    // The message for the user: "Error open file NAME: reason" when the file could not be
    // made, "Error writing file NAME: reason" when writing it failed.
    const std::string& Failure() const { return failure_; }

private:
    void Fail(const char* what, const std::string& reason);
    void Abandon();

    std::string shown_;     // the name as given, for messages
    std::string path_;      // the file finally holding the contents (symbolic links resolved)
    std::string tempName_;  // the file written instead, while replacing
    int fd_ = -1;
    bool direct_ = false;  // written in place: not a regular file
    bool exists_ = false;  // a regular file is there already
    int writeError_ = 0;
    std::string failure_;
};

// The hidden temporary names beside path use this stem, followed by "PID-N".
std::string TemporaryStem(const std::string& path);

// Removes the leftovers of earlier saves of path: temporary files of the stem above that
// belong to the user and whose process no longer runs (or is this one, outside a save in
// progress). Returns how many were removed.
int RemoveLeftovers(const std::string& path);

}  // namespace qv::exportframe

#endif
