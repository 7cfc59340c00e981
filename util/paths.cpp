// Path helpers on POSIX paths.
#include "paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace qv {

// Turns paths into absolute, cleaned text and finds the directories the program depends on.
// Cleaning works on the text alone, apart from asking for the working directory when a path is
// relative. Directory results end in '/', so callers append names directly, and an empty string
// reports failure.
std::string DirectoryOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FullPath(const std::string& path, bool asDirectory)
{
    if (path.empty())
        return std::string();
    std::string whole = path;
    if (whole.front() != '/') {
        std::string cwd = CurrentDirectory();
        if (cwd.empty())
            return std::string();
        whole = cwd + whole;
    }
    // Parts act as a stack: "/a/./b/../c" pushes a and b, pops b at "..", pushes c, and gives
    // "/a/c".
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= whole.size()) {
        size_t slash = whole.find('/', start);
        size_t end = slash == std::string::npos ? whole.size() : slash;
        std::string part = whole.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();  // ".." at the root stays at the root
        } else if (!part.empty() && part != ".") {
            parts.push_back(std::move(part));
        }
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    std::string out;
    for (const std::string& part : parts)
        out += "/" + part;
    // No parts are left for "/" or "/a/..", so the root still needs its slash.
    if (out.empty() || asDirectory)
        out += '/';
    return out;
}

bool IsFullPath(const std::string& name)
{
    return !name.empty() && name.front() == '/';
}

std::string CurrentDirectory()
{
    std::vector<char> buf(4096);
    for (;;) {
        if (::getcwd(buf.data(), buf.size()))
            break;
        // Only ERANGE means the buffer was too small. It doubles from 4096 bytes, and a failure at
        // 2 MiB is final.
        if (errno != ERANGE || buf.size() > (1u << 20))
            return std::string();
        buf.resize(buf.size() * 2);
    }
    std::string dir(buf.data());
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    return dir;
}

std::string UserConfigDirectory()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    // A relative value is ignored and falls through to HOME, then to the password database when
    // HOME is unset or empty.
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            const passwd* pw = ::getpwuid(::getuid());
            home = pw ? pw->pw_dir : nullptr;
        }
        base = std::string(home ? home : "") + "/.config";
    }
    if (base.empty() || base.back() != '/')
        base += '/';
    return base + "quiravo/";
}

std::string ProgramDirectory()
{
    std::vector<char> buf(4096);
    for (;;) {
        ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0)
            return std::string();
        // readlink adds no terminator and cuts silently, so a completely filled buffer may hold a
        // shortened path and is retried larger.
        if (static_cast<size_t>(n) < buf.size())
            return DirectoryOf(std::string(buf.data(), static_cast<size_t>(n)));
        if (buf.size() > (1u << 20))
            return std::string();
        buf.resize(buf.size() * 2);
    }
}

}  // namespace qv
