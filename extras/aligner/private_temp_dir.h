// A temporary folder only this user can enter, removed with everything in it when the
// object goes.
#pragma once

#include <string>

namespace qvalign {

class PrivateTempDir {
public:
    PrivateTempDir() = default;
    PrivateTempDir(const PrivateTempDir&) = delete;
    PrivateTempDir& operator=(const PrivateTempDir&) = delete;
    ~PrivateTempDir();

    // Creates the folder under the system's temporary directory; false with error set when
    // that fails.
    bool Create(std::string& error);
    const std::string& Path() const { return path_; }
    std::string File(const char* name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace qvalign
