// Settings access on files: parse with a small cache that is checked against the file's
// identity, size and modification time on every call, so changes by others are always seen.
#include "settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

#include "paths.h"
#include "settings_file.h"

namespace qv {

namespace {

struct FileStamp {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};
    timespec ctime{};
    bool operator==(const FileStamp& o) const {
        return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
               mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec &&
               ctime.tv_nsec == o.ctime.tv_nsec;
    }
};

struct CacheEntry {
    FileStamp stamp;
    std::shared_ptr<const SettingsFile> file;
};

std::mutex g_mutex;
std::map<std::string, CacheEntry> g_cache;

std::string ResolveName(const char* file) {
    if (!file || !*file) return UserProfilePath();
    return file;
}

bool Stamp(const std::string& path, FileStamp& stamp) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    stamp.dev = st.st_dev;
    stamp.ino = st.st_ino;
    stamp.size = st.st_size;
    stamp.mtime = st.st_mtim;
    stamp.ctime = st.st_ctim;
    return true;
}

bool ReadWhole(const std::string& path, std::string& text) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    text.clear();
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

// The parsed file, from the cache when its stamp still matches; empty when missing. Null
// when the file exists but cannot be read, so that a write never replaces what it could not see.
std::shared_ptr<const SettingsFile> Load(const std::string& path) {
    FileStamp before;
    if (!Stamp(path, before)) {
        g_cache.erase(path);
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) return std::make_shared<const SettingsFile>();
        return nullptr;
    }
    auto it = g_cache.find(path);
    if (it != g_cache.end() && it->second.stamp == before) return it->second.file;
    std::string text;
    if (!ReadWhole(path, text)) return nullptr;
    auto parsed = std::make_shared<const SettingsFile>(SettingsFile::Parse(text));
    // Only cache when the file did not change while it was read.
    FileStamp after;
    if (Stamp(path, after) && after == before && static_cast<off_t>(text.size()) == before.size)
        g_cache[path] = CacheEntry{before, parsed};
    else
        g_cache.erase(path);
    return parsed;
}

// Reading never fails: an unreadable file reads like a missing one.
std::shared_ptr<const SettingsFile> LoadForReading(const std::string& path) {
    auto parsed = Load(path);
    return parsed ? parsed : std::make_shared<const SettingsFile>();
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Writes text to a temporary file beside path and renames it over path, keeping the old
// file's permissions. A symbolic link is followed so that the link itself survives.
bool ReplaceFile(std::string path, const std::string& text) {
    std::error_code ec;
    namespace fs = std::filesystem;
    if (fs::is_symlink(path, ec)) {
        fs::path target = fs::canonical(path, ec);
        if (ec) return false;
        path = target.string();
    }
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);

    mode_t mode = 0666;
    struct stat st {};
    bool existed = ::stat(path.c_str(), &st) == 0;
    if (existed) mode = st.st_mode & 07777;

    std::string tmpl = path + ".XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) return false;
    std::string tmp(name.data());
    bool ok = WriteAll(fd, text);
    if (ok) {
        if (existed) {
            ok = ::fchmod(fd, mode) == 0;
        } else {
            // mkstemp makes 0600; a new settings file gets the usual umask-based mode.
            mode_t mask = ::umask(0);
            ::umask(mask);
            ok = ::fchmod(fd, 0666 & ~mask) == 0;
        }
    }
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = ::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

bool HasLineBreak(const char* s) {
    for (; s && *s; ++s)
        if (*s == '\n' || *s == '\r') return true;
    return false;
}

bool KeyIsWritable(const char* key) {
    std::string_view k(key);
    while (!k.empty() && IsBlank(k.front())) k.remove_prefix(1);
    while (!k.empty() && IsBlank(k.back())) k.remove_suffix(1);
    return !k.empty() && k.front() != '[' && k.front() != ';' && k.find('=') == std::string_view::npos &&
           !HasLineBreak(key);
}

}  // namespace

std::string UserProfilePath() { return UserConfigDirectory() + "profile.ini"; }

TextString ReadSetting(const char* section, const char* key, const char* file) {
    std::string path = ResolveName(file);
    std::lock_guard<std::mutex> lock(g_mutex);
    auto parsed = LoadForReading(path);
    if (section && key) return TextString(parsed->Value(section, key).value_or(std::string()));
    std::string list;
    for (const std::string& k : section ? parsed->Keys(section) : parsed->Sections()) {
        list += k;
        list += '\0';
    }
    return TextString(std::move(list));
}

std::vector<std::string> ReadSettingKeys(const char* section, const char* file) {
    if (!section) return {};
    std::string path = ResolveName(file);
    std::lock_guard<std::mutex> lock(g_mutex);
    return LoadForReading(path)->Keys(section);
}

std::vector<std::string> ReadSettingSections(const char* file) {
    std::string path = ResolveName(file);
    std::lock_guard<std::mutex> lock(g_mutex);
    return LoadForReading(path)->Sections();
}

int WriteSetting(const char* value, const char* section, const char* key, const char* file) {
    if (!section || !*section || HasLineBreak(section) || std::string_view(section).find(']') != std::string_view::npos)
        return 0;
    if (key && !KeyIsWritable(key)) return 0;
    if (key && value && HasLineBreak(value)) return 0;
    std::string path = ResolveName(file);
    std::lock_guard<std::mutex> lock(g_mutex);
    auto loaded = Load(path);
    if (!loaded) return 0;
    SettingsFile parsed = *loaded;
    if (!key) {
        // Deleting from a file or section that is not there leaves the disk untouched.
        if (!parsed.RemoveSection(section)) return 1;
    } else if (!value) {
        if (!parsed.RemoveKey(section, key)) return 1;
    } else {
        parsed.Set(section, key, value);
    }
    bool ok = ReplaceFile(path, parsed.Serialize());
    g_cache.erase(path);
    return ok ? 1 : 0;
}

}  // namespace qv
