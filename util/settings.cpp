// Settings access on files: parse with a small cache that is checked against the file's
// identity, size and modification time on every call, so changes by others are always seen.
#include "settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
    bool operator==(const FileStamp& o) const
    {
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

std::string ResolveName(const char* file)
{
    if (!file || !*file)
        return UserProfilePath();
    return file;
}

bool Stamp(const std::string& path, FileStamp& stamp)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    stamp.dev = st.st_dev;
    stamp.ino = st.st_ino;
    stamp.size = st.st_size;
    stamp.mtime = st.st_mtim;
    stamp.ctime = st.st_ctim;
    return true;
}

bool ReadWhole(const std::string& path, std::string& text)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    text.clear();
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

// The parsed file, from the cache when its stamp still matches; empty when missing. Null
// when the file exists but cannot be read, so that a write never replaces what it could not see.
std::shared_ptr<const SettingsFile> Load(const std::string& path)
{
    FileStamp before;
    if (!Stamp(path, before)) {
        g_cache.erase(path);
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0 && errno == ENOENT)
            return std::make_shared<const SettingsFile>();
        return nullptr;
    }
    auto it = g_cache.find(path);
    if (it != g_cache.end() && it->second.stamp == before)
        return it->second.file;
    std::string text;
    if (!ReadWhole(path, text))
        return nullptr;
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
std::shared_ptr<const SettingsFile> LoadForReading(const std::string& path)
{
    auto parsed = Load(path);
    return parsed ? parsed : std::make_shared<const SettingsFile>();
}

bool WriteAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Rewrites an existing file in place: used only when it cannot be replaced by rename. The
// new text is written over the old, then the file is cut to its length and synced.
bool WriteInPlace(const std::string& path, const std::string& text, std::string& why)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    bool ok = WriteAll(fd, text) && ::ftruncate(fd, static_cast<off_t>(text.size())) == 0 &&
              ::fsync(fd) == 0;
    if (!ok)
        why = std::strerror(errno);
    ok = ::close(fd) == 0 && ok;
    return ok;
}

// Writes text to a temporary file beside path and renames it over path, keeping the old
// file's mode, owner and group. A symbolic link is followed so that the link itself survives.
// A file the user may not write is left alone. why: the system's reason on failure.
bool ReplaceFile(std::string path, const std::string& text, std::string& why)
{
    std::error_code ec;
    namespace fs = std::filesystem;
    if (fs::is_symlink(path, ec)) {
        fs::path target = fs::canonical(path, ec);
        if (ec) {
            why = ec.message();
            return false;
        }
        path = target.string();
    }
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty())
        fs::create_directories(parent, ec);

    mode_t mode = 0666;
    struct stat st {};
    bool existed = ::stat(path.c_str(), &st) == 0;
    if (existed) {
        mode = st.st_mode & 07777;
        if (::access(path.c_str(), W_OK) != 0) {
            why = errno == EACCES ? "the file is read-only" : std::strerror(errno);
            return false;
        }
    }

    std::string tmpl = path + ".XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        why = std::strerror(errno);
        // A writable file in a folder the user cannot write: its mode allows the change.
        return existed && WriteInPlace(path, text, why);
    }
    std::string tmp(name.data());
    bool ok = WriteAll(fd, text);
    if (ok) {
        if (existed) {
            // The replacement must keep who owns the file; when it cannot, the file is
            // rewritten in place instead.
            if ((st.st_uid != ::geteuid() || st.st_gid != ::getegid()) &&
                ::fchown(fd, st.st_uid, st.st_gid) != 0) {
                ::close(fd);
                ::unlink(tmp.c_str());
                return WriteInPlace(path, text, why);
            }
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
    if (ok)
        ok = ::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) {
        why = std::strerror(errno);
        ::unlink(tmp.c_str());
    }
    return ok;
}

bool HasLineBreak(const char* s)
{
    for (; s && *s; ++s)
        if (*s == '\n' || *s == '\r')
            return true;
    return false;
}

bool KeyIsWritable(const char* key)
{
    std::string_view k(key);
    while (!k.empty() && IsBlank(k.front()))
        k.remove_prefix(1);
    while (!k.empty() && IsBlank(k.back()))
        k.remove_suffix(1);
    return !k.empty() && k.front() != '[' && k.front() != ';' &&
           k.find('=') == std::string_view::npos && !HasLineBreak(key);
}

// The shipped file under each layered user file, and the file the program keeps its
// settings in.
std::map<std::string, std::string> g_layers;
std::string g_kept;
bool g_notKeptTold = false;

const char* const RemovedSection = "RemovedDefaults";

std::string RemovedKey(std::string_view section, std::string_view key)
{
    return std::string(section) + "|" + std::string(key);
}

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    for (const std::string& n : names)
        if (EqualsNoCase(n, name))
            return true;
    return false;
}

// The user's names, with each shipped name they lack placed before the next shipped name the
// user's list holds (at the end when none follows), so that a list in try order keeps it.
std::vector<std::string> MergeNames(const std::vector<std::string>& user,
                                    const std::vector<std::string>& shipped)
{
    std::vector<std::string> merged = user;
    for (size_t i = 0; i < shipped.size(); ++i) {
        if (Contains(user, shipped[i]))
            continue;
        auto at = merged.end();
        for (size_t j = i + 1; j < shipped.size() && at == merged.end(); ++j) {
            if (!Contains(user, shipped[j]))
                continue;
            for (auto it = merged.begin(); it != merged.end(); ++it)
                if (EqualsNoCase(*it, shipped[j])) {
                    at = it;
                    break;
                }
        }
        merged.insert(at, shipped[i]);
    }
    return merged;
}

// The two files of a layered read: the user's and the shipped one (null when not layered).
struct Layered {
    std::shared_ptr<const SettingsFile> user;
    std::shared_ptr<const SettingsFile> shipped;
    bool Removed(std::string_view section, std::string_view key) const
    {
        return shipped && user->Value(RemovedSection, RemovedKey(section, key)).has_value();
    }
    std::optional<std::string> Value(std::string_view section, std::string_view key) const
    {
        if (auto v = user->Value(section, key))
            return v;
        if (!shipped || Removed(section, key))
            return std::nullopt;
        return shipped->Value(section, key);
    }
    std::vector<std::string> Keys(std::string_view section) const
    {
        std::vector<std::string> keys = user->Keys(section);
        if (!shipped)
            return keys;
        std::vector<std::string> fill;
        for (const std::string& k : shipped->Keys(section))
            if (Contains(keys, k) || !Removed(section, k))
                fill.push_back(k);
        return MergeNames(keys, fill);
    }
    std::vector<std::string> Sections() const
    {
        return shipped ? MergeNames(user->Sections(), shipped->Sections()) : user->Sections();
    }
};

// The layer of a process is also in its environment, so that plug-ins with their own copy of
// this code, and programs it starts, read the settings the same way.
const char* const LayeredEnv = "QUIRAVO_LAYERED_SETTINGS";
const char* const ShippedEnv = "QUIRAVO_SHIPPED_SETTINGS";

std::string ShippedUnder(const std::string& path)
{
    const std::string full = FullPath(path);
    auto it = g_layers.find(full);
    if (it != g_layers.end())
        return it->second;
    const char* layered = std::getenv(LayeredEnv);
    const char* shipped = std::getenv(ShippedEnv);
    if (layered && *layered && shipped && *shipped && FullPath(layered) == full)
        return shipped;
    return {};
}

Layered LoadLayered(const std::string& path)
{
    Layered files{LoadForReading(path), nullptr};
    const std::string shipped = ShippedUnder(path);
    if (!shipped.empty())
        files.shipped = LoadForReading(shipped);
    return files;
}

bool IsKept(const std::string& path)
{
    return !g_kept.empty() && FullPath(path) == g_kept;
}

void TellNotKept(const std::string& file, const std::string& reason)
{
    if (g_notKeptTold)
        return;
    g_notKeptTold = true;
    std::fprintf(stderr, "%s: settings will not be kept: cannot write %s: %s\n",
                 program_invocation_short_name, file.c_str(), reason.c_str());
    std::fflush(stderr);
}

}  // namespace

std::string UserProfilePath()
{
    return UserConfigDirectory() + "profile.ini";
}

TextString ReadSetting(const char* section, const char* key, const char* file)
{
    std::string path = ResolveName(file);
    std::lock_guard<std::mutex> lock(g_mutex);
    const Layered files = LoadLayered(path);
    if (section && key)
        return TextString(files.Value(section, key).value_or(std::string()));
    std::string list;
    for (const std::string& k : section ? files.Keys(section) : files.Sections()) {
        list += k;
        list += '\0';
    }
    return TextString(std::move(list));
}

std::vector<std::string> ReadSettingKeys(const char* section, const char* file)
{
    if (!section)
        return {};
    std::string path = ResolveName(file);
    std::lock_guard<std::mutex> lock(g_mutex);
    return LoadLayered(path).Keys(section);
}

std::vector<std::string> ReadSettingSections(const char* file)
{
    std::string path = ResolveName(file);
    std::lock_guard<std::mutex> lock(g_mutex);
    return LoadLayered(path).Sections();
}

int WriteSetting(const char* value, const char* section, const char* key, const char* file)
{
    if (!section || !*section || HasLineBreak(section) ||
        std::string_view(section).find(']') != std::string_view::npos)
        return 0;
    if (key && !KeyIsWritable(key))
        return 0;
    if (key && value && HasLineBreak(value))
        return 0;
    std::string path = ResolveName(file);
    std::lock_guard<std::mutex> lock(g_mutex);
    auto loaded = Load(path);
    if (!loaded) {
        if (IsKept(path))
            TellNotKept(path, "the file cannot be read");
        return 0;
    }
    const Layered files = LoadLayered(path);
    SettingsFile parsed = *loaded;
    bool changed = false;
    // Removing a shipped key from a layered file leaves a record, so the key stays removed.
    auto recordRemoval = [&](const std::string& k) {
        if (!files.shipped || !files.shipped->Value(section, k))
            return;
        parsed.Set(RemovedSection, RemovedKey(section, k), "1");
        changed = true;
    };
    if (!key) {
        changed = parsed.RemoveSection(section);
        if (files.shipped)
            for (const std::string& k : files.shipped->Keys(section))
                recordRemoval(k);
    } else if (!value) {
        changed = parsed.RemoveKey(section, key);
        recordRemoval(key);
    } else {
        parsed.Set(section, key, value);
        if (files.shipped)
            parsed.RemoveKey(RemovedSection, RemovedKey(section, key));
        changed = true;
    }
    // Deleting what is not there leaves the disk untouched (and a missing file missing).
    if (!changed)
        return 1;
    std::string why;
    bool ok = ReplaceFile(path, parsed.Serialize(), why);
    g_cache.erase(path);
    if (!ok && IsKept(path))
        TellNotKept(path, why);
    return ok ? 1 : 0;
}

void LayerSettingsDefaults(const std::string& userFile, const std::string& defaultsFile)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (defaultsFile.empty()) {
        g_layers.erase(FullPath(userFile));
        const char* layered = std::getenv(LayeredEnv);
        if (layered && FullPath(layered) == FullPath(userFile)) {
            ::unsetenv(LayeredEnv);
            ::unsetenv(ShippedEnv);
        }
    } else {
        g_layers[FullPath(userFile)] = defaultsFile;
    }
}

void LayerSettingsDefaultsForChildren(const std::string& userFile, const std::string& defaultsFile)
{
    LayerSettingsDefaults(userFile, defaultsFile);
    ::setenv(LayeredEnv, FullPath(userFile).c_str(), 1);
    ::setenv(ShippedEnv, defaultsFile.c_str(), 1);
}

void KeepSettingsIn(const std::string& file)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_kept = file.empty() ? std::string() : FullPath(file);
}

std::string SettingsKeepProblem(const std::string& file)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string path = FullPath(file);
    if (fs::is_symlink(path, ec))
        path = fs::canonical(path, ec).string();
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return "not a regular file";
        if (::access(path.c_str(), W_OK) != 0)
            return errno == EACCES ? "the file is read-only" : std::strerror(errno);
        return {};
    }
    // A missing file is made on the first write, with its folders: the nearest folder that
    // exists must be writable.
    fs::path dir = fs::path(path).parent_path();
    while (!dir.empty() && ::stat(dir.c_str(), &st) != 0) {
        if (errno != ENOENT)
            return std::strerror(errno);
        if (dir == dir.root_path())
            break;
        dir = dir.parent_path();
    }
    if (!S_ISDIR(st.st_mode))
        return dir.string() + " is not a folder";
    if (::access(dir.c_str(), W_OK | X_OK) != 0)
        return std::strerror(errno);
    return {};
}

void NoteSettingsNotKept(const std::string& file, const std::string& reason)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    TellNotKept(file, reason);
}

}  // namespace qv
