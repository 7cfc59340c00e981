// The least a conversion must do on this machine, without parsing and without Qt: map the
// input and read it once, fill a block of the letters' size (the copy the host receives),
// and write an output of the given size the safe way (a file beside the target, synced,
// renamed over it, the folder synced). convert_vs_seqret.sh times it beside the converters.
// Usage: convert_floor IN OUT LETTER_BYTES OUT_BYTES
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: convert_floor IN OUT LETTER_BYTES OUT_BYTES\n");
        return 2;
    }
    const int in = ::open(argv[1], O_RDONLY);
    struct stat st {};
    if (in < 0 || ::fstat(in, &st) != 0 || st.st_size == 0)
        return 1;
    const auto size = static_cast<std::size_t>(st.st_size);
    const auto* map =
        static_cast<const char*>(::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, in, 0));
    if (map == MAP_FAILED)
        return 1;

    // One pass over the input, as any reader makes.
    std::size_t lines = 0;
    for (const char* p = map; (p = static_cast<const char*>(std::memchr(p, '\n', map + size - p)));
         ++p)
        ++lines;

    // The letter block, on huge pages as the host's is, filled from the input.
    const std::size_t letters = std::strtoull(argv[3], nullptr, 10);
    constexpr std::size_t kHuge = std::size_t(2) << 20, kPiece = std::size_t(1) << 20;
    const std::size_t blockBytes = (std::max(letters, kPiece) / kHuge + 1) * kHuge;
    auto* block = static_cast<char*>(std::aligned_alloc(kHuge, blockBytes));
    if (!block)
        return 1;
    ::madvise(block, blockBytes, MADV_HUGEPAGE);
    for (std::size_t done = 0; done < letters;) {
        const std::size_t n = std::min(size, letters - done);
        std::memcpy(block + done, map, n);
        done += n;
    }

    // The output, written from the block in 1 MB pieces with writeback started as it goes.
    const std::string out = argv[2];
    const std::string temp = out + ".floor-temp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return 1;
    const std::size_t outBytes = std::strtoull(argv[4], nullptr, 10);
    std::vector<char> buffer(kPiece);
    std::size_t written = 0, queued = 0;
    while (written < outBytes) {
        const std::size_t n = std::min(buffer.size(), outBytes - written);
        std::memcpy(buffer.data(), block + written % (blockBytes - n + 1), n);
        if (::write(fd, buffer.data(), n) != static_cast<ssize_t>(n))
            return 1;
        written += n;
        if (written - queued >= (std::size_t(4) << 20)) {
            ::sync_file_range(fd, static_cast<off_t>(queued), static_cast<off_t>(written - queued),
                              SYNC_FILE_RANGE_WRITE);
            queued = written;
        }
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temp.c_str(), out.c_str()) != 0)
        return 1;
    const std::size_t slash = out.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "." : out.substr(0, slash + 1);
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    std::free(block);
    return lines > 0 ? 0 : 1;
}
