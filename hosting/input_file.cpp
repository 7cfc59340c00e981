// Checking and unpacking the file an import reads: regular files only, gzip through zlib.
#include "input_file.h"

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "settings.h"
#include "string_table.h"

namespace qv {

namespace {

constexpr std::uint64_t kMegabyte = std::uint64_t(1) << 20;
constexpr std::uint64_t kDefaultUnpackLimitMB = 4096;

// The kind of a file that is not a regular one, as message 7070 names it.
const char* KindOf(mode_t mode)
{
    if (S_ISFIFO(mode))
        return "a named pipe (FIFO)";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISDIR(mode))
        return "a folder";
    return "not a regular file";
}

bool RefuseKind(const HostEnv& env, const std::string& fileName, mode_t mode)
{
    WarnWith(env, MsgNotRegularFile, fileName.c_str(), KindOf(mode));
    return false;
}

bool EndsWithGz(std::string_view name)
{
    return name.size() > 3 && ::strncasecmp(name.data() + name.size() - 3, ".gz", 3) == 0;
}

// The folder temporary files go to: $TMPDIR when it names one, else /tmp.
std::string TempBase()
{
    const char* t = std::getenv("TMPDIR");
    return t && *t == '/' ? std::string(t) : std::string("/tmp");
}

// Writes all of data to fd; false with errno set.
bool WriteAll(int fd, const char* data, size_t n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, data, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

}  // namespace

void WarnWith(const HostEnv& env, int textId, const char* a1, const char* a2, const char* a3,
              const char* a4)
{
    if (env.sink)
        env.sink->Message(MessageKind::Warning, textId, textId, DlgOk,
                          LoadText(textId, a1, a2, a3, a4).c_str());
}

std::uint64_t UnpackLimitBytes(const std::string& settingsPath)
{
    const std::string text = ReadSetting("Open", "GzipLimitMB", settingsPath.c_str()).c_str();
    char* end = nullptr;
    const unsigned long long mb = std::strtoull(text.c_str(), &end, 10);
    const bool given = !text.empty() && end && *end == '\0' && mb > 0;
    return (given ? mb : kDefaultUnpackLimitMB) * kMegabyte;
}

InputFile::~InputFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!tempFile_.empty())
        ::unlink(tempFile_.c_str());
    if (!tempDir_.empty())
        ::rmdir(tempDir_.c_str());
}

bool InputFile::Prepare(const HostEnv& env, const std::string& fileName)
{
    filterPath_ = fileName;
    // stat first: a device or socket is never opened at all (opening a device can act).
    struct stat st {};
    if (::stat(fileName.c_str(), &st) != 0)
        return true;
    if (!S_ISREG(st.st_mode))
        return RefuseKind(env, fileName, st.st_mode);
    // The name may have been replaced by a pipe since: O_NONBLOCK keeps open() from waiting
    // for a writer, and the descriptor's own type decides.
    fd_ = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0)
        return true;
    if (::fstat(fd_, &opened_) != 0)
        return true;
    if (!S_ISREG(opened_.st_mode))
        return RefuseKind(env, fileName, opened_.st_mode);
    unsigned char magic[2] = {0, 0};
    if (::pread(fd_, magic, 2, 0) == 2 && magic[0] == 0x1f && magic[1] == 0x8b)
        return Unpack(env, fileName);
    return true;
}

bool InputFile::Unpack(const HostEnv& env, const std::string& fileName)
{
    // Unpacking a large file takes a while: the wait cursor and "Loading..." from its start.
    BusyScope busy(env, MsgLoading);
    auto fail = [&](const char* reason) {
        WarnWith(env, MsgUnpackFailed, fileName.c_str(), reason);
        return false;
    };
    std::string dir = TempBase() + "/quiravo-XXXXXX";
    if (!::mkdtemp(dir.data()))
        return fail(std::strerror(errno));
    tempDir_ = dir;
    // The copy carries the file's own name without ".gz", so a filter that shows the name
    // (the sequence list's title) shows the one the user knows.
    std::string base = fileName.substr(fileName.find_last_of('/') + 1);
    if (EndsWithGz(base))
        base.resize(base.size() - 3);
    if (base.empty())
        base = "unpacked";
    const std::string path = tempDir_ + "/" + base;
    const int out = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0)
        return fail(std::strerror(errno));
    tempFile_ = path;

    const int in = ::dup(fd_);
    gzFile gz = in >= 0 ? ::gzdopen(in, "rb") : nullptr;
    if (!gz) {
        if (in >= 0)
            ::close(in);
        ::close(out);
        return fail("out of memory");
    }
    ::gzbuffer(gz, 256 * 1024);
    const std::uint64_t limit = UnpackLimitBytes(env.settingsPath);
    std::vector<char> buffer(256 * 1024);
    std::uint64_t total = 0;
    std::string reason;
    bool tooLarge = false;
    for (;;) {
        const int n = ::gzread(gz, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (n < 0) {
            int code = 0;
            const char* text = ::gzerror(gz, &code);
            reason = text && *text ? text : "damaged data";
            break;
        }
        if (n == 0) {
            // gzread reports a stream cut short only through gzerror.
            int code = 0;
            const char* text = ::gzerror(gz, &code);
            if (code != Z_OK && code != Z_STREAM_END)
                reason = text && *text ? text : "damaged data";
            break;
        }
        total += static_cast<std::uint64_t>(n);
        if (total > limit) {
            tooLarge = true;
            break;
        }
        if (!WriteAll(out, buffer.data(), static_cast<size_t>(n))) {
            reason = std::strerror(errno);
            break;
        }
    }
    ::gzclose(gz);
    if (::close(out) != 0 && reason.empty() && !tooLarge)
        reason = std::strerror(errno);
    if (tooLarge) {
        const std::string mb = std::to_string(limit / kMegabyte);
        WarnWith(env, MsgUnpackTooLarge, fileName.c_str(), mb.c_str());
        return false;
    }
    if (!reason.empty())
        return fail(reason.c_str());
    filterPath_ = tempFile_;
    return true;
}

bool InputFile::Changed() const
{
    if (fd_ < 0 || Unpacked())
        return false;
    struct stat now {};
    if (::fstat(fd_, &now) != 0)
        return true;
    return now.st_size != opened_.st_size || now.st_mtim.tv_sec != opened_.st_mtim.tv_sec ||
           now.st_mtim.tv_nsec != opened_.st_mtim.tv_nsec;
}

bool RefuseCompressedTarget(const HostEnv& env, const std::string& fileName)
{
    if (!EndsWithGz(fileName))
        return false;
    WarnWith(env, MsgCompressedTarget, fileName.c_str());
    return true;
}

}  // namespace qv
