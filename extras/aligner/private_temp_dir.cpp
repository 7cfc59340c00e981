// Creation (mode 0700 through mkdtemp where it exists) and removal of the aligner's folder.
#include "private_temp_dir.h"
#include "number_text.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>
#include <vector>

#if !defined(_WIN32)
#include <cstdlib>
#endif

namespace qvalign {

// Makes a uniquely named folder and ties its life to the object through path_, which is set only
// after creation succeeds, so the destructor removes nothing when Create failed or never ran. Call
// Create once per object, because a second success would replace the path of the first folder.
// Removal errors are dropped.
PrivateTempDir::~PrivateTempDir()
{
    if (!path_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
}

bool PrivateTempDir::Create(std::string& error)
{
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) {
        error = ec.message();
        return false;
    }
#if !defined(_WIN32)
    std::string pattern = (base / "quiravo-align-XXXXXX").string();
    // mkdtemp overwrites the X characters in place, so it needs a writable, null-terminated copy.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) {
        error = std::strerror(errno);
        return false;
    }
    path_ = buf.data();
    return true;
#else
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path p =
            base / ("quiravo-align-" + NumberText(static_cast<unsigned long long>(rd())));
        // An existing directory yields false with ec clear, and the next random number is tried.
        if (std::filesystem::create_directory(p, ec)) {
            std::filesystem::permissions(p, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, ec);
            path_ = p.string();
            return true;
        }
    }
    error = ec ? ec.message() : "no free name";
    return false;
#endif
}

}  // namespace qvalign
