// The file an import reads, checked before any filter sees it: only a regular file, and a
// gzip-compressed one unpacked into a private temporary copy that the filters read instead.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "host_env.h"

namespace qv {

// Shows numbered message textId with its placeholders filled in (OK and Help, the id as help
// context), as HostEnv::Warn does for texts without placeholders.
void WarnWith(const HostEnv& env, int textId, const char* a1 = nullptr, const char* a2 = nullptr,
              const char* a3 = nullptr, const char* a4 = nullptr);

// The most bytes a compressed file may unpack to: [Open] GzipLimitMB, 4096 MB when the
// settings say nothing.
std::uint64_t UnpackLimitBytes(const std::string& settingsPath);

class InputFile {
public:
    InputFile() = default;
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Looks at fileName before the filters do. What is not a regular file (a pipe, socket,
    // device or folder) is refused at once with message 7070, so no filter ever blocks in
    // open() or read(); the file is opened without blocking and checked again on the open
    // descriptor, which the object keeps. A file that starts with the gzip magic bytes is
    // unpacked into a new folder of mode 0700 in the temporary directory (7071 beyond the
    // limit, 7072 when it cannot be unpacked). A name that cannot be opened passes, as the
    // filters then find nothing in it. False after a message.
    bool Prepare(const HostEnv& env, const std::string& fileName);

    // The name the filters read: the file itself or its unpacked copy.
    const std::string& FilterPath() const { return filterPath_; }
    bool Unpacked() const { return !tempFile_.empty(); }

    // Whether the file the filters read has been cut or rewritten since Prepare (an unpacked
    // copy is the program's own and never changes).
    bool Changed() const;

private:
    bool Unpack(const HostEnv& env, const std::string& fileName);

    int fd_ = -1;
    struct stat opened_ {};
    std::string filterPath_;
    std::string tempDir_, tempFile_;
};

// Refuses (message 7075) to save under a name ending in ".gz": the writers write plain text,
// which would then stand under a name that promises gzip. True when refused.
bool RefuseCompressedTarget(const HostEnv& env, const std::string& fileName);

}  // namespace qv
