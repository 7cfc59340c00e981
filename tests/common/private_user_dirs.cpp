// Linked into every test program: before main runs, the process gets a configuration directory,
// a runtime directory and a state directory of its own (XDG_CONFIG_HOME, XDG_RUNTIME_DIR,
// XDG_STATE_HOME), so no test reads or writes the user's settings, Qt's dialog state, another
// test's single-instance lock or the user's recovery copies.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

class PrivateUserDirs {
public:
    PrivateUserDirs()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/quiravo-test-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (!::mkdtemp(name.data())) {
            std::perror("quiravo tests: private user directories");
            std::abort();
        }
        root_ = name.data();
        const std::pair<const char*, const char*> dirs[] = {{"XDG_CONFIG_HOME", "/config"},
                                                            {"XDG_RUNTIME_DIR", "/runtime"},
                                                            {"XDG_STATE_HOME", "/state"}};
        for (const auto& [variable, leaf] : dirs) {
            const std::string dir = root_ + leaf;
            ::mkdir(dir.c_str(), 0700);
            ::setenv(variable, dir.c_str(), 1);
        }
    }

    ~PrivateUserDirs()
    {
        // A forked child that exits normally must not remove its parent's directories.
        if (::getpid() != owner_)
            return;
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

private:
    std::string root_;
    pid_t owner_ = ::getpid();
};

const PrivateUserDirs privateUserDirs;

}  // namespace
