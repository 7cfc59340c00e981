// The check of a library file's ELF structure against its size, read with pread (never mapped,
// so a file that shrinks meanwhile cannot fault here).
#include "library_file_check.h"

#include <cerrno>
#include <cstring>
#include <vector>

#if defined(__linux__) || defined(__unix__)
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#define QV_HAVE_ELF 1
#endif

namespace qv {

#if defined(QV_HAVE_ELF)

namespace {

#if defined(__LP64__)
using Ehdr = Elf64_Ehdr;
using Phdr = Elf64_Phdr;
using Shdr = Elf64_Shdr;
// The header types and these constants follow the build's own target, so a library is measured
// against the process that would load it, not against ELF files in general.
constexpr unsigned char kClass = ELFCLASS64;
#else
using Ehdr = Elf32_Ehdr;
using Phdr = Elf32_Phdr;
using Shdr = Elf32_Shdr;
constexpr unsigned char kClass = ELFCLASS32;
#endif

#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr unsigned char kData = ELFDATA2LSB;
#else
constexpr unsigned char kData = ELFDATA2MSB;
#endif

#if defined(__x86_64__)
constexpr int kMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr int kMachine = EM_AARCH64;
#elif defined(__i386__)
constexpr int kMachine = EM_386;
#elif defined(__arm__)
constexpr int kMachine = EM_ARM;
#elif defined(__riscv)
constexpr int kMachine = EM_RISCV;
#elif defined(__powerpc64__)
constexpr int kMachine = EM_PPC64;
#elif defined(__s390x__)
constexpr int kMachine = EM_S390;
#else
constexpr int kMachine = -1;  // not checked
#endif

// Owns one read-only descriptor and closes it on every return path of the check. Opening can fail
// and leave fd_ at -1, so the caller tests fd() before the first Read. Copying is deleted because
// two owners would close the same descriptor twice.
class File {
public:
    explicit File(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~File()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    int fd() const { return fd_; }
    // All or nothing: pread may deliver fewer bytes than asked, so the loop advances pointer,
    // count and offset together until n reaches 0. End of file (r == 0) before that counts as
    // failure, which covers a file that shrank after its size was taken.
    bool Read(void* to, std::size_t n, unsigned long long at) const
    {
        char* p = static_cast<char*>(to);
        while (n > 0) {
            const ssize_t r = ::pread(fd_, p, n, static_cast<off_t>(at));
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0)
                return false;
            p += r;
            n -= static_cast<std::size_t>(r);
            at += static_cast<unsigned long long>(r);
        }
        return true;
    }

private:
    int fd_;
};

// Whether [offset, offset + size) lies within a file of fileSize bytes (no overflow).
bool Within(unsigned long long offset, unsigned long long size, unsigned long long fileSize)
{
    // The first test must come first, as it keeps the subtraction from wrapping. With a 100-byte
    // file, offset 90 and size 20 fail because 20 > 10, while offset 100 with size 0 passes.
    return offset <= fileSize && size <= fileSize - offset;
}

std::string Truncated(const std::string& what, unsigned long long end, unsigned long long size)
{
    return "truncated or damaged: " + what + " ends at byte " + std::to_string(end) + " of a " +
           std::to_string(size) + "-byte file";
}

}  // namespace

// Returns an empty string when no problem was found, otherwise the reason as text. The checks
// build on each other: each table's place is verified before it is read, and its entries are used
// only after that.
std::string LibraryFileProblem(const std::string& path)
{
    const File file(path);
    if (file.fd() < 0)
        return std::strerror(errno);
    struct stat st {};
    // Taken from the open descriptor, so type and size belong to the very file that is read even
    // if the path is replaced meanwhile.
    if (::fstat(file.fd(), &st) != 0)
        return std::strerror(errno);
    if (!S_ISREG(st.st_mode))
        return "not a regular file";
    const auto size = static_cast<unsigned long long>(st.st_size);
    Ehdr eh{};
    if (size < sizeof eh || !file.Read(&eh, sizeof eh, 0))
        return "not a shared library: " + std::to_string(size) +
               " bytes, shorter than an ELF header";
    if (std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0)
        return "not a shared library (no ELF header)";
    // The e_ident entries are single bytes and read the same in either byte order. The wider
    // fields below make sense only once class and order match.
    if (eh.e_ident[EI_CLASS] != kClass || eh.e_ident[EI_DATA] != kData)
        return "a library for another kind of machine (ELF class or byte order)";
    if (kMachine >= 0 && eh.e_machine != kMachine)
        return "a library for another processor (ELF machine " + std::to_string(eh.e_machine) + ")";
    if (eh.e_type != ET_DYN)
        return "not a shared library (ELF type " + std::to_string(eh.e_type) + ")";
    // The table is read straight into an array of Phdr, so the entry size in the file must equal
    // the struct's.
    if (eh.e_phnum == 0 || eh.e_phentsize != sizeof(Phdr))
        return "damaged: no usable program headers";
    const unsigned long long phBytes = static_cast<unsigned long long>(eh.e_phnum) * sizeof(Phdr);
    if (!Within(eh.e_phoff, phBytes, size))
        return Truncated("the program header table", eh.e_phoff + phBytes, size);
    std::vector<Phdr> ph(eh.e_phnum);
    if (!file.Read(ph.data(), phBytes, eh.e_phoff))
        return "unreadable program headers";
    int loads = 0;
    for (std::size_t i = 0; i < ph.size(); ++i) {
        const Phdr& p = ph[i];
        if (p.p_type != PT_LOAD && p.p_type != PT_DYNAMIC && p.p_type != PT_INTERP &&
            p.p_type != PT_NOTE && p.p_type != PT_GNU_EH_FRAME)
            continue;
        loads += p.p_type == PT_LOAD ? 1 : 0;
        // The reverse, fewer bytes in the file than in memory, is normal: the loader fills the
        // rest with zeros, as for .bss.
        if (p.p_type == PT_LOAD && p.p_filesz > p.p_memsz)
            return "damaged: segment " + std::to_string(i) + " holds more bytes than it maps";
        if (!Within(p.p_offset, p.p_filesz, size))
            return Truncated("segment " + std::to_string(i), p.p_offset + p.p_filesz, size);
    }
    if (loads == 0)
        return "damaged: nothing to load";
    // Loading works from the program headers, so a library without a section table passes.
    if (eh.e_shnum != 0) {
        if (eh.e_shentsize != sizeof(Shdr))
            return "damaged: section headers of the wrong size";
        const unsigned long long shBytes =
            static_cast<unsigned long long>(eh.e_shnum) * sizeof(Shdr);
        if (!Within(eh.e_shoff, shBytes, size))
            return Truncated("the section header table", eh.e_shoff + shBytes, size);
        std::vector<Shdr> sh(eh.e_shnum);
        if (!file.Read(sh.data(), shBytes, eh.e_shoff))
            return "unreadable section headers";
        for (std::size_t i = 0; i < sh.size(); ++i) {
            const Shdr& s = sh[i];
            // A SHT_NOBITS section such as .bss has a size in memory but no bytes in the file;
            // testing its range could reject a sound library.
            if (s.sh_type == SHT_NOBITS || s.sh_type == SHT_NULL)
                continue;
            if (!Within(s.sh_offset, s.sh_size, size))
                return Truncated("section " + std::to_string(i), s.sh_offset + s.sh_size, size);
        }
    }
    return {};
}

#else

std::string LibraryFileProblem(const std::string&)
{
    return {};  // the platform's loader reports damaged files itself
}

#endif

}  // namespace qv
